#include "window/plot/plot_painting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

#include "plot/plot_overlays.h"
#include "window/plot/twips.h"

namespace PlotPainting {
namespace {

constexpr double kCaptionOffset = 3.0;  // pixels from a mark to its caption
constexpr double kCaptionGap = 6.0;     // pixels kept clear between captions

}  // namespace

void paintBars(QPainter& painter, const std::vector<PlotSurface::Line>& lines, double dpiX, double dpiY,
               double pixelRatio, const QColor& colour)
{
    for (const PlotSurface::Line& line : lines) {
        painter.setPen(QPen(colour, line.penWidth / pixelRatio, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(twipsToPixels(line.x1, dpiX), twipsToPixels(line.y1, dpiY)),
                         QPointF(twipsToPixels(line.x2, dpiX), twipsToPixels(line.y2, dpiY)));
    }
}

void paintAnalogue(QPainter& painter, const std::vector<QPolygonF>& analogue, bool cosmetic)
{
    QPen pen(kAnalogueColour, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(cosmetic);
    painter.setPen(pen);
    for (const QPolygonF& run : analogue) {
        if (run.size() == 1) {
            painter.drawPoint(run.front());
        } else {
            painter.drawPolyline(run);
        }
    }
}

void paintOverlays(QPainter& painter, const PlotOverlayScene& scene, const QSizeF& inner, const QFont& font,
                   double dpiX, double dpiY, double pixelRatio, const QPixmap* analogueLayer)
{
    paintGuides(painter, scene.guides, inner, font, dpiX);
    if (!scene.marks.empty()) {
        painter.setPen(QPen(kMarkColour, 1.0, Qt::DashLine, Qt::FlatCap));
        for (const PlotOverlayScene::Mark& mark : scene.marks) {
            painter.drawLine(QPointF(mark.x, 0), QPointF(mark.x, inner.height()));
        }
        // A caption stands right of its mark; one that would touch the last one shown or run out
        // of the plot is left out.
        QFont small = font;
        small.setPointSizeF(font.pointSizeF() * 0.75);
        painter.setFont(small);
        const QFontMetricsF metrics(small, painter.device());
        std::vector<double> xs;
        std::vector<double> widths;
        for (const PlotOverlayScene::Mark& mark : scene.marks) {
            xs.push_back(mark.x);
            widths.push_back(metrics.horizontalAdvance(mark.caption));
        }
        const std::vector<bool> shown =
            PlotOverlays::shownCaptions(xs, widths, inner.width(), kCaptionOffset, kCaptionGap);
        for (std::size_t i = 0; i < scene.marks.size(); ++i) {
            if (shown[i]) {
                painter.drawText(QPointF(xs[i] + kCaptionOffset, 2.0 + metrics.ascent()), scene.marks[i].caption);
            }
        }
    }
    if (!scene.analogue.empty()) {
        if (analogueLayer != nullptr) {
            painter.drawPixmap(QPointF(0, 0), *analogueLayer);
        } else {
            paintAnalogue(painter, scene.analogue);
        }
    }
    paintBars(painter, scene.highlights, dpiX, dpiY, pixelRatio, kHighlightColour);
    paintWindow(painter, scene);
}

}  // namespace PlotPainting
