// The parts of the overlays that the spectrum views add: level lines and a window function's
// spectrum (their captions and the legend are in caption_painting.cpp).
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
    // From the vertical axis: the margin left of it holds the captions.
    painter.setPen(QPen(kGuideColour, 1.0, Qt::DotLine, Qt::FlatCap));
    const double axis = canvas.mapping.screenX(PlotGeometry::kAxisX);
    for (const PlotScene::Guide& guide : guides) {
        const double y = canvas.mapping.y(guide.y);
        painter.drawLine(QPointF(axis, y), QPointF(canvas.inner.width(), y));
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

void paintWindowFunction(QPainter& painter, const WindowFunctionShapes& shapes)
{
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
