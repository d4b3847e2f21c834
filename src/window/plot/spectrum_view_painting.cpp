// The parts of the overlays that the spectrum views add: level lines and a window function's
// spectrum.
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "plot/plot_geometry.h"
#include "window/plot/plot_painting.h"

namespace PlotPainting {

void paintGuides(QPainter& painter, const std::vector<PlotScene::Guide>& guides, const Canvas& canvas)
{
    if (guides.empty()) {
        return;
    }
    painter.save();
    painter.setPen(QPen(kGuideColour, 1.0, Qt::DotLine, Qt::FlatCap));
    for (const PlotScene::Guide& guide : guides) {
        const double y = canvas.mapping.y(guide.y);
        painter.drawLine(QPointF(0, y), QPointF(canvas.inner.width(), y));
    }
    // Captions in the margin left of the vertical axis, where no bar stands, centred on their
    // lines; one that would leave the plot is left out.
    QFont small = canvas.font;
    small.setPointSizeF(canvas.font.pointSizeF() * 0.75);
    painter.setFont(small);
    const QFontMetricsF metrics(small, painter.device());
    const double axis = canvas.mapping.x(PlotGeometry::kAxisX);
    for (const PlotScene::Guide& guide : guides) {
        const double width = metrics.horizontalAdvance(guide.caption);
        const double y = canvas.mapping.y(guide.y);
        const QPointF at(std::max(1.0, axis - width - 3.0), y + (metrics.ascent() - metrics.descent()) / 2.0);
        if (at.y() - metrics.ascent() < 0.0 || at.y() + metrics.descent() > canvas.inner.height()) {
            continue;
        }
        painter.drawText(at, guide.caption);
    }
    painter.restore();
}

WindowFunctionShapes windowFunctionShapes(const PlotScene::WindowFunctionLevels& levels, const PlotMapping& mapping)
{
    // At least a pixel and a half wide, so that a mark shows where the bars stand close together.
    const double halfWidth = std::max(0.75, mapping.width(levels.halfWidth));
    WindowFunctionShapes shapes;
    QPolygonF run;
    const auto endRun = [&] {
        if (run.size() > 1) shapes.outline.push_back(run);
        run.clear();
    };
    for (const std::optional<PlotOverlays::Point>& level : levels.atBars) {
        const double x = level ? mapping.x(level->x) : 0.0;
        if (!level || x + halfWidth < 0.0) {
            endRun();
            continue;
        }
        const double y = mapping.y(level->y);
        shapes.marks.emplace_back(x - halfWidth, y, x + halfWidth, y);
        if (levels.joined) run << QPointF(x, y);
    }
    endRun();
    return shapes;
}

void paintWindowFunction(QPainter& painter, const PlotScene::WindowFunctionLevels& levels, const Canvas& canvas)
{
    const WindowFunctionShapes shapes = windowFunctionShapes(levels, canvas.mapping);
    if (shapes.marks.empty()) {
        return;
    }
    painter.save();
    QPen pen(kWindowFunctionColour, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (const QPolygonF& polyline : shapes.outline) {
        painter.drawPolyline(polyline);
    }
    pen.setWidthF(2.0);
    painter.setPen(pen);
    painter.drawLines(shapes.marks.data(), static_cast<int>(shapes.marks.size()));
    painter.restore();
}

}  // namespace PlotPainting
