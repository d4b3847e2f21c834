// The parts of the overlays that the spectrum views add: level lines and a window's spectrum.
#include <QFontMetricsF>
#include <QPainter>

#include "window/plot/plot_painting.h"

namespace PlotPainting {

void paintGuides(QPainter& painter, const std::vector<PlotOverlayScene::Guide>& guides, const QSizeF& inner,
                 const QFont& font)
{
    if (guides.empty()) {
        return;
    }
    painter.save();
    painter.setPen(QPen(kGuideColour, 1.0, Qt::DotLine, Qt::FlatCap));
    for (const PlotOverlayScene::Guide& guide : guides) {
        painter.drawLine(QPointF(0, guide.y), QPointF(inner.width(), guide.y));
    }
    // Captions at the right end, just above their lines, where the plot has room for them.
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.75);
    painter.setFont(small);
    const QFontMetricsF metrics(small, painter.device());
    for (const PlotOverlayScene::Guide& guide : guides) {
        const double width = metrics.horizontalAdvance(guide.caption);
        const QPointF at(inner.width() - width - 4.0, guide.y - 2.0);
        if (at.x() < 0.0 || at.y() - metrics.ascent() < 0.0 || at.y() > inner.height()) {
            continue;
        }
        painter.drawText(at, guide.caption);
    }
    painter.restore();
}

void paintWindowMarks(QPainter& painter, const std::vector<QLineF>& marks)
{
    if (marks.empty()) {
        return;
    }
    painter.save();
    QPen pen(kWindowColour, 1.5, Qt::SolidLine, Qt::FlatCap);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLines(marks.data(), static_cast<int>(marks.size()));
    painter.restore();
}

}  // namespace PlotPainting
