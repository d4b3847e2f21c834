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

constexpr double kTickPixels = 4.0;    // how far a scale's mark reaches from its axis
constexpr double kCaptionGap = 3.0;    // pixels kept clear around a scale's caption
constexpr double kRangeInset = 4.0;    // pixels from the range's caption to the top and the right edge
constexpr double kRangePadding = 3.0;  // pixels inside the range caption's box, left and right

using CaptionLayout::Box;

Box boxOf(const QRectF& rect)
{
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

QRectF rectOf(const Box& box)
{
    return {box.left, box.top, box.width, box.height};
}

// A caption whose text fills its box.
PlacedCaption captionIn(const QString& text, const Box& box, double padding, const QFontMetricsF& metrics)
{
    // The callers make the box ascent + descent + 2 high, so starting one pixel down leaves one
    // pixel free below as well: with ascent 10 and descent 3 the box is 15 high, the baseline lies
    // at 11 and the descent ends at 14.
    return {text, rectOf(box), QPointF(box.left + padding, box.top + 1.0 + metrics.ascent())};
}

// Where the horizontal scale's captions stand: right under the axis (below its marks and the axis
// line, the element that spans the plot), or along the bottom edge.
double horizontalCaptionTop(const PlotScene::Scales& scales, const Canvas& canvas, double height)
{
    if (!scales.captionsBelowAxis) {
        return canvas.inner.height() - height - 2.0;
    }
    // Pushes the row down past wide elements that reach into it. With the axis at y = 100 the row
    // starts at 105; an element from 99 to 103 begins above 108 and moves it to 106. Each element
    // is compared with the row as moved so far, and max keeps an element far above the axis from
    // pulling the row up.
    double top = canvas.mapping.y(scales.axis) + kTickPixels + 1.0;
    for (const QRectF& element : canvas.elements) {
        if (element.width() > canvas.inner.width() / 2.0 && element.top() < top + kCaptionGap) {
            top = std::max(top, element.bottom() + kCaptionGap);
        }
    }
    return top;
}

}  // namespace

void clipToZoomedStretch(QPainter& painter, const Canvas& canvas)
{
    // Without a zoomed stretch the clip stays as it was. With one, the clip is intersected with
    // what the painter already has, and it stays set after the return, so the caller has to save
    // and restore the painter around whatever is to be confined.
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
        // A cosmetic pen stays one pixel wide under any transformation of the painter.
        pen.setCosmetic(true);
        painter.setPen(pen);
        // Each run becomes a polyline of its own, so the gap between two runs is not bridged.
        for (const PlotOverlays::Polyline& run : runs) {
            QPolygonF polygon;
            polygon.reserve(static_cast<qsizetype>(run.size()));
            for (const PlotOverlays::Point& p : run) {
                polygon << QPointF(canvas.mapping.screenX(p.x), canvas.mapping.y(p.y));
            }
            // A polyline needs two points to show anything, so a run of one is drawn as a dot.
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

std::optional<PlacedCaption> rangePlace(const PlotScene& scene, const Canvas& canvas, const QFontMetricsF& metrics)
{
    if (scene.range.isEmpty()) {
        return std::nullopt;
    }
    const double width = metrics.horizontalAdvance(scene.range) + 2.0 * kRangePadding;
    const double height = metrics.ascent() + metrics.descent() + 2.0;
    // Set from the right edge: in a plot 400 wide, a text of 54 gives a box of 60 that starts at
    // 336 and ends at 396.
    return captionIn(scene.range, {canvas.inner.width() - kRangeInset - width, kRangeInset, width, height},
                     kRangePadding, metrics);
}

std::vector<PlacedCaption> scalePlaces(const PlotScene& scene, const Canvas& canvas, const QFontMetricsF& metrics,
                                       const std::vector<Box>& taken)
{
    const PlotMapping& map = canvas.mapping;
    const PlotScene::Scales& scales = scene.scales;
    const double height = metrics.ascent() + metrics.descent() + 2.0;
    // boxes and texts grow in step, horizontal ticks first, and shown is read by the same index,
    // so anything added to one must be added to the other. The texts point at the captions inside
    // scene, not at copies, which is why the loops take the ticks by reference.
    std::vector<Box> boxes;
    std::vector<const QString*> texts;
    const double top = horizontalCaptionTop(scales, canvas, height);
    for (const PlotScene::Tick& tick : scales.horizontal) {
        const double width = metrics.horizontalAdvance(tick.caption);
        // Centred on its tick, then handed to keptBetween with the frame's two edges as limits.
        boxes.push_back(CaptionLayout::keptBetween({map.screenX(tick.at) - width / 2.0, top, width, height},
                                                   map.screenX(scales.frameLeft), map.screenX(scales.frameRight)));
        texts.push_back(&tick.caption);
    }
    const double axis = map.screenX(PlotGeometry::kAxisX);
    for (const PlotScene::Tick& tick : scales.vertical) {
        const double width = metrics.horizontalAdvance(tick.caption);
        // Right-aligned, ending two pixels short of the mark: with the axis at 50 and a width of
        // 20 the box runs from 24 to 44 and the mark starts at 46.
        boxes.push_back({axis - kTickPixels - 2.0 - width, map.y(tick.at) - height / 2.0, width, height});
        texts.push_back(&tick.caption);
    }
    const Box area{0.0, 0.0, canvas.inner.width(), canvas.inner.height()};
    const std::vector<bool> shown = CaptionLayout::shown(boxes, area, taken, kCaptionGap);
    std::vector<PlacedCaption> placed;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (shown[i]) placed.push_back(captionIn(*texts[i], boxes[i], 0.0, metrics));
    }
    return placed;
}

void paintScales(QPainter& painter, const PlotScene& scene, const CaptionPlaces& places, const Canvas& canvas)
{
    const PlotScene::Scales& scales = scene.scales;
    if (scales.horizontal.empty() && scales.vertical.empty() && !places.range) {
        return;
    }
    painter.save();
    const PlotMapping& map = canvas.mapping;
    QPen pen(kCaptionColour, 1.0, Qt::SolidLine, Qt::FlatCap);
    pen.setCosmetic(true);
    painter.setPen(pen);
    const double axisY = map.y(scales.axis);
    const QFontMetricsF metrics(canvas.font, painter.device());
    // Must use the same height formula as scalePlaces, and the same font as its metrics, or the
    // marks along the bottom would no longer meet the captions' row.
    const double bottomRow = horizontalCaptionTop(scales, canvas, metrics.ascent() + metrics.descent() + 2.0);
    for (const PlotScene::Tick& tick : scales.horizontal) {
        const double x = map.screenX(tick.at);
        painter.drawLine(QPointF(x, axisY - kTickPixels), QPointF(x, axisY + kTickPixels));
        // With the captions along the bottom edge, each tick gets a second mark just above them,
        // from four pixels to one pixel over the row. Ticks whose caption was left out keep their
        // marks.
        if (!scales.captionsBelowAxis) {
            painter.drawLine(QPointF(x, bottomRow - kTickPixels), QPointF(x, bottomRow - 1.0));
        }
    }
    const double axisX = map.screenX(PlotGeometry::kAxisX);
    for (const PlotScene::Tick& tick : scales.vertical) {
        const double y = map.y(tick.at);
        painter.drawLine(QPointF(axisX - kTickPixels, y), QPointF(axisX, y));
    }
    painter.setFont(canvas.font);
    // Drawn after the marks, so the filled boxes keep lines from running through the text. The
    // range comes last and covers a scale caption where the two overlap.
    for (const PlacedCaption& caption : places.scales) {
        painter.fillRect(caption.box, canvas.background);
        painter.drawText(caption.baseline, caption.text);
    }
    if (places.range) {
        painter.fillRect(places.range->box, canvas.background);
        painter.setPen(Qt::black);
        painter.drawText(places.range->baseline, places.range->text);
    }
    painter.restore();
}

void paintBand(QPainter& painter, double from, double to, const Canvas& canvas)
{
    // The drag may go either way: from 120 to 80 gives a band that starts at 80 and is 40 wide.
    const QRectF band(std::min(from, to), 0.0, std::abs(to - from), canvas.inner.height());
    painter.save();
    QColor fill = kHighlightColour;
    fill.setAlpha(40);
    painter.fillRect(band, fill);
    QPen pen(kHighlightColour, 1.0, Qt::DashLine, Qt::FlatCap);
    pen.setCosmetic(true);
    painter.setPen(pen);
    // Half a pixel inwards on each side, so that the one-pixel outline lies inside the filled
    // band.
    painter.drawRect(band.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

}  // namespace PlotPainting
