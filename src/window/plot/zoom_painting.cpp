// The parts of the plot that come with its zoom: the confinement of a zoomed plot to its stretch,
// the continuous spectrum beneath the bars, the scales with their captions, the range of a zoomed
// plot and the band a drag draws.
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "plot/caption_layout.h"
#include "plot/plot_geometry.h"
#include "window/plot/plot_painting.h"

namespace PlotPainting {

namespace {

constexpr double kTickPixels = 4.0;     // how far a scale's mark reaches from its axis
constexpr double kCaptionGap = 3.0;     // pixels kept clear between captions
constexpr double kEdgeMargin = 4.0;     // pixels between the range caption and the plot's edge
constexpr double kMarkCaptionOffset = 3.0;  // pixels from a mark to its caption, as paintMarks writes them
constexpr double kScaleFontSize = 0.75;  // of the plot's font, as the marks' and the level lines' captions

using CaptionLayout::Box;

Box boxOf(const QRectF& rect)
{
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

QRectF rectOf(const Box& box)
{
    return {box.left, box.top, box.width, box.height};
}

QFont scaleFont(const QFont& font)
{
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * kScaleFontSize);
    return small;
}

// What already stands in the plot that a scale's caption must keep clear of: the axis' "0" (or
// what a view writes in its place) and the views' level captions left of the vertical axis, taken
// as high as the larger of the two fonts writes them.
std::vector<Box> writtenAlready(const PlotScene& scene, const Canvas& canvas, double lineHeight)
{
    const PlotMapping& map = canvas.mapping;
    constexpr PlotGeometry::Box zero = PlotGeometry::kZeroLabel;
    std::vector<Box> taken{{map.screenX(zero.left), map.y(zero.top), map.screenX(zero.width), map.y(zero.height)}};
    const double axis = map.screenX(PlotGeometry::kAxisX);
    for (const PlotScene::Guide& guide : scene.view.guides) {
        taken.push_back({0.0, map.y(guide.y) - lineHeight / 2.0, axis, lineHeight});
    }
    return taken;
}

// The captions whose boxes the layout keeps clear of what is taken and of each other.
std::vector<PlacedCaption> kept(const std::vector<PlacedCaption>& candidates, const Box& area,
                                const std::vector<Box>& taken)
{
    std::vector<Box> boxes;
    boxes.reserve(candidates.size());
    for (const PlacedCaption& c : candidates) boxes.push_back(boxOf(c.box));
    const std::vector<bool> shown = CaptionLayout::shown(boxes, area, taken, kCaptionGap);
    std::vector<PlacedCaption> placed;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (shown[i]) placed.push_back(candidates[i]);
    }
    return placed;
}

// Where the horizontal scale's captions stand: right under the axis, or along the bottom edge.
double horizontalCaptionTop(const PlotScene::Scales& scales, const Canvas& canvas, double height)
{
    return scales.captionsBelowAxis ? canvas.mapping.y(scales.axis) + kTickPixels + 1.0
                                    : canvas.inner.height() - height - 2.0;
}

}  // namespace

void clipToZoomedStretch(QPainter& painter, const Canvas& canvas)
{
    if (const auto stretch = canvas.mapping.zoomedStretch()) {
        painter.setClipRect(QRectF(stretch->first, 0.0, stretch->second - stretch->first, canvas.inner.height()),
                            Qt::IntersectClip);
    }
}

void paintContinuous(QPainter& painter, const PlotScene::ContinuousSpectrum& lines, const Canvas& canvas)
{
    if (lines.plain.empty() && lines.windowed.empty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const auto draw = [&](const std::vector<PlotOverlays::Polyline>& runs, const QColor& colour) {
        QPen pen(colour, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setCosmetic(true);
        painter.setPen(pen);
        for (const PlotOverlays::Polyline& run : runs) {
            QPolygonF polygon;
            polygon.reserve(static_cast<qsizetype>(run.size()));
            for (const PlotOverlays::Point& p : run) {
                polygon << QPointF(canvas.mapping.screenX(p.x), canvas.mapping.y(p.y));
            }
            if (polygon.size() == 1) {
                painter.drawPoint(polygon.front());
            } else {
                painter.drawPolyline(polygon);
            }
        }
    };
    // The plain line on top: the bars are its samples.
    draw(lines.windowed, kWindowFunctionColour);
    draw(lines.plain, kContinuousColour);
    painter.restore();
}

CaptionPlaces captionPlaces(const PlotScene& scene, const Canvas& canvas, const QFontMetricsF& scale,
                            const QFontMetricsF& range)
{
    const PlotMapping& map = canvas.mapping;
    const Box area{0.0, 0.0, canvas.inner.width(), canvas.inner.height()};
    std::vector<Box> taken = writtenAlready(scene, canvas, std::max(scale.height(), range.height()));
    CaptionPlaces places;
    if (!scene.range.isEmpty()) {
        const double width = range.horizontalAdvance(scene.range);
        Box box{area.width - kEdgeMargin - width, 2.0, width, range.height()};
        // Below the row of the marks' captions, which start at the top right of their marks,
        // where one of them would come near.
        for (const PlotScene::Mark& mark : scene.marks) {
            const Box caption{map.x(mark.x) + kMarkCaptionOffset, 2.0, scale.horizontalAdvance(mark.caption),
                              scale.height()};
            if (caption.nears(box, kCaptionGap)) {
                box.top = caption.bottom() + kCaptionGap;
                break;
            }
        }
        places.range = PlacedCaption{rectOf(box), scene.range};
        taken.push_back(box);
    }
    const PlotScene::Scales& scales = scene.scales;
    std::vector<PlacedCaption> candidates;
    const double top = horizontalCaptionTop(scales, canvas, scale.height());
    for (const PlotScene::Tick& tick : scales.horizontal) {
        const double width = scale.horizontalAdvance(tick.caption);
        const Box box = CaptionLayout::keptBetween({map.screenX(tick.at) - width / 2.0, top, width, scale.height()},
                                                   map.screenX(scales.frameLeft), map.screenX(scales.frameRight));
        candidates.push_back({rectOf(box), tick.caption});
    }
    const double axis = map.screenX(PlotGeometry::kAxisX);
    for (const PlotScene::Tick& tick : scales.vertical) {
        const double width = scale.horizontalAdvance(tick.caption);
        const Box box{axis - kTickPixels - 2.0 - width, map.y(tick.at) - scale.height() / 2.0, width, scale.height()};
        candidates.push_back({rectOf(box), tick.caption});
    }
    places.scales = kept(candidates, area, taken);
    return places;
}

void paintScales(QPainter& painter, const PlotScene& scene, const Canvas& canvas)
{
    const PlotScene::Scales& scales = scene.scales;
    if (scales.horizontal.empty() && scales.vertical.empty() && scene.range.isEmpty()) {
        return;
    }
    painter.save();
    const QFont small = scaleFont(canvas.font);
    const QFontMetricsF scaleMetrics(small, painter.device());
    const QFontMetricsF rangeMetrics(canvas.font, painter.device());
    const CaptionPlaces places = captionPlaces(scene, canvas, scaleMetrics, rangeMetrics);
    const PlotMapping& map = canvas.mapping;
    QPen pen(kScaleColour, 1.0, Qt::SolidLine, Qt::FlatCap);
    pen.setCosmetic(true);
    painter.setPen(pen);
    const double axisY = map.y(scales.axis);
    const double bottomTicks = horizontalCaptionTop(scales, canvas, scaleMetrics.height());
    for (const PlotScene::Tick& tick : scales.horizontal) {
        const double x = map.screenX(tick.at);
        painter.drawLine(QPointF(x, axisY - kTickPixels), QPointF(x, axisY + kTickPixels));
        if (!scales.captionsBelowAxis) {
            painter.drawLine(QPointF(x, bottomTicks - kTickPixels), QPointF(x, bottomTicks - 1.0));
        }
    }
    const double axisX = map.screenX(PlotGeometry::kAxisX);
    for (const PlotScene::Tick& tick : scales.vertical) {
        const double y = map.y(tick.at);
        painter.drawLine(QPointF(axisX - kTickPixels, y), QPointF(axisX, y));
    }
    painter.setFont(small);
    for (const PlacedCaption& caption : places.scales) {
        painter.drawText(caption.box, Qt::AlignCenter, caption.text);
    }
    if (places.range) {
        // On a clear ground, over whatever line passes beneath.
        painter.fillRect(places.range->box.adjusted(-3.0, -1.0, 3.0, 1.0), QColor(255, 255, 255, 230));
        painter.setFont(canvas.font);
        painter.setPen(Qt::black);
        painter.drawText(places.range->box, Qt::AlignCenter, places.range->text);
    }
    painter.restore();
}

void paintBand(QPainter& painter, double from, double to, const Canvas& canvas)
{
    const QRectF band(std::min(from, to), 0.0, std::abs(to - from), canvas.inner.height());
    painter.save();
    QColor fill = kHighlightColour;
    fill.setAlpha(40);
    painter.fillRect(band, fill);
    QPen pen(kHighlightColour, 1.0, Qt::DashLine, Qt::FlatCap);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawRect(band.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

}  // namespace PlotPainting
