// The parts of the overlays that the spectrum views add: level lines and a window's spectrum.
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "plot/plot_geometry.h"
#include "window/plot/twips.h"

#include "window/plot/plot_painting.h"

namespace PlotPainting {

void paintGuides(QPainter& painter, const std::vector<PlotOverlayScene::Guide>& guides, const QSizeF& inner,
                 const QFont& font, double dpiX)
{
    if (guides.empty()) {
        return;
    }
    painter.save();
    painter.setPen(QPen(kGuideColour, 1.0, Qt::DotLine, Qt::FlatCap));
    for (const PlotOverlayScene::Guide& guide : guides) {
        painter.drawLine(QPointF(0, guide.y), QPointF(inner.width(), guide.y));
    }
    // Captions in the margin left of the vertical axis, where no bar stands, centred on their
    // lines; one that would leave the plot is left out.
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.75);
    painter.setFont(small);
    const QFontMetricsF metrics(small, painter.device());
    const double axis = twipsToPixels(PlotGeometry::kAxisX, dpiX);
    for (const PlotOverlayScene::Guide& guide : guides) {
        const double width = metrics.horizontalAdvance(guide.caption);
        const QPointF at(std::max(1.0, axis - width - 3.0), guide.y + (metrics.ascent() - metrics.descent()) / 2.0);
        if (at.y() - metrics.ascent() < 0.0 || at.y() + metrics.descent() > inner.height()) {
            continue;
        }
        painter.drawText(at, guide.caption);
    }
    painter.restore();
}

void paintWindow(QPainter& painter, const PlotOverlayScene& scene)
{
    if (scene.windowMarks.empty()) {
        return;
    }
    painter.save();
    QPen pen(kWindowColour, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (const QPolygonF& run : scene.windowOutline) {
        painter.drawPolyline(run);
    }
    pen.setWidthF(2.0);
    painter.setPen(pen);
    painter.drawLines(scene.windowMarks.data(), static_cast<int>(scene.windowMarks.size()));
    painter.restore();
}

}  // namespace PlotPainting
