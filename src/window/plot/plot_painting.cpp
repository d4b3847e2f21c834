/*
 * Paints the plot's bars, its analogue curve and its marks, and puts the overlays together in
 * layers. paintOverlays lays out the captions before it paints, because the boxes of the legend
 * and the range tell paintMarks where no mark's caption may stand. The layers that follow the zoom
 * are painted between save and restore under a clip; the level lines come before it, the scales
 * and captions after it. Later layers cover earlier ones, so the order of the calls is the order
 * of depth.
 */
#include "window/plot/plot_painting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

namespace PlotPainting {
namespace {

constexpr double kCaptionOffset = 3.0;  // pixels from a mark to its caption
constexpr double kCaptionGap = 6.0;     // pixels kept clear between captions
constexpr double kCaptionTop = 2.0;     // pixels from the top to a mark's caption

}  // namespace

void paintBars(QPainter& painter, const std::vector<PlotLine>& lines, const Canvas& canvas, const QColor& colour)
{
    painter.save();
    clipToZoomedStretch(painter, canvas);
    const auto stretch = canvas.mapping.zoomedStretch();
    for (const PlotLine& line : lines) {
        // The pen width counts device pixels and the painter works in logical ones: a pen of 3 at
        // a ratio of 2 is 1.5 wide before the zoom is applied.
        const double width = canvas.mapping.barWidth(line.penWidth / canvas.pixelRatio);
        const QPointF from = canvas.mapping.point(line.x1, line.y1);
        // A whole width is allowed on both sides, so a bar that reaches in from the edge is kept:
        // with a stretch from 50 and a width of 4, one at 47 is drawn and one at 45 skipped.
        // Testing the start alone is enough for upright bars.
        if (stretch && (from.x() + width < stretch->first || from.x() - width > stretch->second)) {
            continue;  // out of view
        }
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(from, canvas.mapping.point(line.x2, line.y2));
    }
    painter.restore();
}

std::vector<QPolygonF> analoguePixels(const std::vector<PlotOverlays::Polyline>& curve, const PlotMapping& mapping)
{
    std::vector<QPolygonF> polylines;
    polylines.reserve(curve.size());
    for (const PlotOverlays::Polyline& run : curve) {
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(run.size()));
        for (const PlotOverlays::Point& p : run) {
            polygon << mapping.point(p.x, p.y);
        }
        polylines.push_back(std::move(polygon));
    }
    return polylines;
}

void paintAnalogue(QPainter& painter, const std::vector<QPolygonF>& polylines, bool cosmetic)
{
    QPen pen(kAnalogueColour, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(cosmetic);
    painter.setPen(pen);
    for (const QPolygonF& run : polylines) {
        // A polyline of one point has no segment to stroke; the point with the pen's round cap
        // shows as a dot.
        if (run.size() == 1) {
            painter.drawPoint(run.front());
        } else {
            painter.drawPolyline(run);
        }
    }
}

void paintMarks(QPainter& painter, const std::vector<PlotScene::Mark>& marks, const Canvas& canvas,
                const std::vector<QRectF>& keptClear)
{
    if (marks.empty()) {
        return;
    }
    std::vector<double> xs;
    xs.reserve(marks.size());
    for (const PlotScene::Mark& mark : marks) {
        xs.push_back(canvas.mapping.x(mark.x));
    }
    painter.setPen(QPen(kMarkColour, 1.0, Qt::DashLine, Qt::FlatCap));
    for (const double x : xs) {
        painter.drawLine(QPointF(x, 0), QPointF(x, canvas.inner.height()));
    }
    // A caption stands right of its mark; one that would touch the last one shown or run out of
    // the plot is left out.
    QFont small = canvas.font;
    small.setPointSizeF(canvas.font.pointSizeF() * 0.75);
    painter.setFont(small);
    const QFontMetricsF metrics(small, painter.device());
    std::vector<double> widths;
    widths.reserve(marks.size());
    for (const PlotScene::Mark& mark : marks) {
        widths.push_back(metrics.horizontalAdvance(mark.caption));
    }
    const double top = kCaptionTop;
    std::vector<PlotOverlays::Span> blocked;
    for (const QRectF& box : keptClear) {
        // Only a box that crosses the captions' row blocks its stretch: with a text height of 12
        // the row runs from 2 to 14, so a box from 4 to 20 counts and one that starts at 14 does
        // not.
        if (box.top() < top + metrics.height() && top < box.bottom()) {
            blocked.push_back({box.left(), box.right()});
        }
    }
    const std::vector<bool> shown =
        PlotOverlays::shownCaptions(xs, widths, canvas.inner.width(), kCaptionOffset, kCaptionGap, blocked);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (shown[i]) {
            painter.drawText(QPointF(xs[i] + kCaptionOffset, top + metrics.ascent()), marks[i].caption);
        }
    }
}

void paintOverlays(QPainter& painter, const std::vector<PlotLine>& bars, const PlotScene& scene, const Canvas& canvas,
                   const AnaloguePaint& analogue, bool withHighlights)
{
    const WindowFunctionShapes shapes = windowFunctionShapes(scene.view.windowFunction, canvas.mapping);
    const CaptionPlaces captions = captionPlaces(bars, scene, shapes, canvas, painter.device());
    paintGuides(painter, scene.view.guides, canvas);
    std::vector<QRectF> keptClear;
    if (captions.legend) keptClear.push_back(captions.legend->box);
    if (captions.range) keptClear.push_back(captions.range->box);
    painter.save();
    clipToZoomedStretch(painter, canvas);
    paintContinuous(painter, scene.continuous, canvas);
    paintMarks(painter, scene.marks, canvas, keptClear);
    if (!scene.analogue.empty()) {
        if (analogue.layer != nullptr) {
            painter.drawPixmap(QPointF(0, 0), *analogue.layer);
        } else {
            paintAnalogue(painter, analogue.polylines);
        }
    }
    if (withHighlights) {
        paintBars(painter, scene.highlights, canvas, kHighlightColour);
    }
    paintWindowFunction(painter, shapes);
    // The clip must end here, as the vertical scale's captions stand left of the axis, outside the
    // zoomed stretch.
    painter.restore();
    paintScales(painter, scene, captions, canvas);
    paintCaptions(painter, captions, canvas);
}

}  // namespace PlotPainting
