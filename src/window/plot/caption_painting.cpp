// The captions on top of the plot: the level lines' captions and the window function's legend,
// laid out by CaptionLayout around the plot's own elements, each on a background of its own.
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "plot/plot_geometry.h"
#include "window/plot/plot_painting.h"

namespace PlotPainting {

namespace {

using CaptionLayout::Box;

constexpr double kCaptionGap = 1.0;    // pixels between a caption and a line
constexpr double kLegendInset = 4.0;   // pixels from the legend to the axis, the top and the right edge
constexpr double kLegendPadding = 3.0;  // pixels inside the legend's box, left and right
constexpr double kSwatchWidth = 14.0;
constexpr double kSwatchGap = 4.0;     // from a swatch to its text
constexpr double kEntryGap = 10.0;     // from one entry's text to the next swatch

Box boxOf(const QRectF& rect)
{
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

QRectF rectOf(const Box& box)
{
    return {box.left, box.top, box.width, box.height};
}

CaptionLayout::Area areaOf(const Canvas& canvas)
{
    return {canvas.inner.width(), canvas.inner.height(), canvas.mapping.screenX(PlotGeometry::kAxisX), kCaptionGap,
            kLegendInset};
}

// What the legend keeps out of the way of: the bars with their pen, and the window function's
// marks and the outline's segments.
std::vector<Box> drawnBoxes(const std::vector<PlotLine>& bars, const WindowFunctionShapes& shapes,
                            const Canvas& canvas)
{
    std::vector<Box> drawn;
    drawn.reserve(bars.size() + shapes.marks.size());
    const auto add = [&](const QPointF& a, const QPointF& b, double halfPen) {
        const QRectF rect = QRectF(a, b).normalized().adjusted(-halfPen, -halfPen, halfPen, halfPen);
        if (rect.isValid()) drawn.push_back(boxOf(rect));
    };
    for (const PlotLine& bar : bars) {
        if (std::isfinite(bar.y1) && std::isfinite(bar.y2)) {
            add(canvas.mapping.point(bar.x1, bar.y1), canvas.mapping.point(bar.x2, bar.y2),
                canvas.mapping.barWidth(bar.penWidth / canvas.pixelRatio) / 2.0);
        }
    }
    for (const QLineF& mark : shapes.marks) add(mark.p1(), mark.p2(), 1.0);
    for (const QPolygonF& run : shapes.outline) {
        for (qsizetype i = 1; i < run.size(); ++i) add(run[i - 1], run[i], 0.5);
    }
    return drawn;
}

// The legend's entries in a row, from its box's top left corner, and the box's size.
PlacedLegend legendRow(const std::vector<PlotScene::LegendEntry>& entries, const QFontMetricsF& metrics)
{
    PlacedLegend legend;
    const double textHeight = metrics.ascent() + metrics.descent();
    double x = kLegendPadding;
    for (const PlotScene::LegendEntry& entry : entries) {
        if (!legend.items.empty()) x += kEntryGap;
        const QRectF swatch(x, 1.0, kSwatchWidth, textHeight);
        x += kSwatchWidth + kSwatchGap;
        legend.items.push_back({entry.swatch, entry.text, swatch, QPointF(x, 1.0 + metrics.ascent())});
        x += metrics.horizontalAdvance(entry.text);
    }
    legend.box = QRectF(0.0, 0.0, x + kLegendPadding, textHeight + 2.0);
    return legend;
}

// The legend in the corner the layout chooses around what is drawn and the taken boxes.
std::optional<PlacedLegend> legendPlace(const std::vector<PlotLine>& bars, const PlotScene& scene,
                                        const WindowFunctionShapes& shapes, const Canvas& canvas,
                                        const QFontMetricsF& metrics, const std::vector<Box>& taken)
{
    if (scene.view.legend.empty()) {
        return std::nullopt;
    }
    PlacedLegend legend = legendRow(scene.view.legend, metrics);
    const CaptionLayout::Area area = areaOf(canvas);
    const double width = legend.box.width();
    const double height = legend.box.height();
    const CaptionLayout::Corner corner =
        CaptionLayout::legendCorner(width, height, area, drawnBoxes(bars, shapes, canvas), taken);
    const QPointF origin = rectOf(CaptionLayout::legendBox(corner, width, height, area)).topLeft();
    legend.box.translate(origin);
    for (PlacedLegend::Item& item : legend.items) {
        item.swatchBox.translate(origin);
        item.baseline += origin;
    }
    return legend;
}

void paintSwatch(QPainter& painter, const PlacedLegend::Item& item, const Canvas& canvas)
{
    const QRectF& box = item.swatchBox;
    const double middle = box.center().y();
    if (item.swatch == CaptionLayout::Swatch::windowFunction) {
        // As on the plot: a thin outline through a short, thicker mark.
        QPen pen(kWindowFunctionColour, 1.0, Qt::SolidLine, Qt::FlatCap);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawLine(QPointF(box.left(), middle), QPointF(box.right(), middle));
        pen.setWidthF(2.0);
        painter.setPen(pen);
        painter.drawLine(QPointF(box.center().x() - 4.0, middle), QPointF(box.center().x() + 4.0, middle));
        return;
    }
    // A bar as the plot draws it, as tall as the text.
    painter.setPen(QPen(Qt::black, PlotGeometry::kPenWidth / canvas.pixelRatio, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(box.center().x(), box.bottom() - 2.0), QPointF(box.center().x(), box.top() + 2.0));
}

}  // namespace

CaptionPlaces captionPlaces(const std::vector<PlotLine>& bars, const PlotScene& scene, const WindowFunctionShapes& shapes,
                            const Canvas& canvas, const QPaintDevice* device)
{
    CaptionPlaces places;
    const bool scales = !scene.scales.horizontal.empty() || !scene.scales.vertical.empty();
    if (scene.view.guides.empty() && scene.view.legend.empty() && scene.range.isEmpty() && !scales) {
        return places;
    }
    const QFontMetricsF metrics = device != nullptr ? QFontMetricsF(canvas.font, device) : QFontMetricsF(canvas.font);
    // The plot's elements first, then each caption as it is placed: the range, the legend, the
    // levels, the scales.
    std::vector<Box> taken;
    for (const QRectF& element : canvas.elements) taken.push_back(boxOf(element));
    places.range = rangePlace(scene, canvas, metrics);
    if (places.range) taken.push_back(boxOf(places.range->box));
    places.legend = legendPlace(bars, scene, shapes, canvas, metrics, taken);
    if (places.legend) taken.push_back(boxOf(places.legend->box));
    std::vector<CaptionLayout::Level> levels;
    levels.reserve(scene.view.guides.size());
    for (const PlotScene::Guide& guide : scene.view.guides) {
        levels.push_back({canvas.mapping.y(guide.y), metrics.horizontalAdvance(guide.caption),
                          metrics.ascent() + metrics.descent(), guide.captionFirst});
    }
    const std::vector<std::optional<Box>> boxes = CaptionLayout::levelCaptions(levels, areaOf(canvas), taken);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i]) {
            const QRectF box = rectOf(*boxes[i]);
            places.levels.push_back({scene.view.guides[i].caption, box, QPointF(box.left(), box.top() + metrics.ascent())});
            taken.push_back(*boxes[i]);
        }
    }
    if (scales) {
        places.scales = scalePlaces(scene, canvas, metrics, taken);
    }
    return places;
}

void paintCaptions(QPainter& painter, const CaptionPlaces& places, const Canvas& canvas)
{
    if (places.levels.empty() && !places.legend) {
        return;
    }
    painter.save();
    painter.setFont(canvas.font);
    for (const PlacedCaption& caption : places.levels) {
        painter.fillRect(caption.box, canvas.background);
        painter.setPen(kCaptionColour);
        painter.drawText(caption.baseline, caption.text);
    }
    if (places.legend) {
        painter.fillRect(places.legend->box, canvas.background);
        for (const PlacedLegend::Item& item : places.legend->items) {
            paintSwatch(painter, item, canvas);
            const bool named = item.swatch == CaptionLayout::Swatch::windowFunction;
            painter.setPen(named ? kWindowFunctionColour : kCaptionColour);
            painter.drawText(item.baseline, item.text);
        }
    }
    painter.restore();
}

QRect axisCaptionRect(const QString& text, const QFont& font, const QRect& zero, const PlotMapping& mapping)
{
    const int right = static_cast<int>(std::floor(mapping.screenX(PlotGeometry::kAxisX) - kCaptionGap));
    const int width = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    const int left = std::max(0, right - width);
    return QRect(left, zero.top(), right - left, zero.height());
}

}  // namespace PlotPainting
