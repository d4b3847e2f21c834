#pragma once

#include <QColor>
#include <QFont>
#include <QPolygonF>
#include <QString>
#include <vector>

#include "window/plot/plot_surface.h"

class QPainter;
class QPixmap;

// What is drawn on top of the bars, already in pixels from the inner top left corner.
struct PlotOverlayScene {
    struct Mark {
        double x;
        QString caption;
    };
    std::vector<Mark> marks;
    std::vector<QPolygonF> analogue;
    std::vector<PlotSurface::Line> highlights;  // twips, as the bars
    // A spectrum view's level lines and a window's spectrum (spectrum_view_painting.cpp).
    struct Guide {
        double y;
        QString caption;
    };
    std::vector<Guide> guides;
    std::vector<QLineF> windowMarks;       // a short level mark at each bar
    std::vector<QPolygonF> windowOutline;  // the marks joined, where the levels run smoothly
};

namespace PlotPainting {

inline const QColor kHighlightColour{0xd8, 0x4a, 0x00};
inline const QColor kAnalogueColour{0x1f, 0x5f, 0xc8};
inline const QColor kMarkColour{0x80, 0x80, 0x80};
inline const QColor kGuideColour{0xa0, 0xa0, 0xa0};
inline const QColor kWindowColour{0x00, 0x9e, 0x49};

// The painter's origin is the inner top left corner, in pixels of a device with the given logical
// resolution; pixelRatio is that device's ratio of device to logical pixels.
void paintBars(QPainter& painter, const std::vector<PlotSurface::Line>& lines, double dpiX, double dpiY,
               double pixelRatio, const QColor& colour = Qt::black);

// The analogue signal alone. A cosmetic pen is a device pixel wide whatever the painter's scale,
// and strokes a curve that zigzags over the whole plot many times faster.
void paintAnalogue(QPainter& painter, const std::vector<QPolygonF>& analogue, bool cosmetic = false);

// A spectrum view's level lines with their captions, under everything else of the overlays.
void paintGuides(QPainter& painter, const std::vector<PlotOverlayScene::Guide>& guides, const QSizeF& inner,
                 const QFont& font, double dpiX);
// A window's spectrum: its marks and outline.
void paintWindow(QPainter& painter, const PlotOverlayScene& scene);

// Level lines, marks with their captions where they fit, the analogue signal and the highlighted bars. A given
// analogue layer (the signal painted beforehand by paintAnalogue) stands in for the signal.
void paintOverlays(QPainter& painter, const PlotOverlayScene& scene, const QSizeF& inner, const QFont& font,
                   double dpiX, double dpiY, double pixelRatio, const QPixmap* analogueLayer = nullptr);

}  // namespace PlotPainting
