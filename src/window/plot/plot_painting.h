#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

#include "window/plot/plot_mapping.h"
#include "window/plot/plot_scene.h"

class QFontMetricsF;
class QPainter;
class QPixmap;

// The painter functions of the plot: they draw a scene and the bars on a painter whose origin is
// the inner top left corner, through the canvas's mapping, in the order the window paints them.
namespace PlotPainting {

inline const QColor kHighlightColour{0xd8, 0x4a, 0x00};
inline const QColor kAnalogueColour{0x1f, 0x5f, 0xc8};
inline const QColor kMarkColour{0x80, 0x80, 0x80};
inline const QColor kGuideColour{0xa0, 0xa0, 0xa0};
inline const QColor kWindowFunctionColour{0x00, 0x9e, 0x49};
inline const QColor kContinuousColour{0x8a, 0x2b, 0xc2};
inline const QColor kScaleColour{0x50, 0x50, 0x50};

// Where the plot is painted: the mapping of its twips, the inner area's size in logical pixels,
// the font of the captions, and the device's ratio of device to logical pixels.
struct Canvas {
    PlotMapping mapping;
    QSizeF inner;
    QFont font;
    double pixelRatio = 1.0;
};

// The analogue signal as painted: its polylines in pixels, or a layer painted from them
// beforehand (by paintAnalogue) that stands in for them.
struct AnaloguePaint {
    const std::vector<QPolygonF>& polylines;
    const QPixmap* layer = nullptr;
};

void paintBars(QPainter& painter, const std::vector<PlotLine>& lines, const Canvas& canvas,
               const QColor& colour = Qt::black);

// The analogue signal's polylines on the canvas.
std::vector<QPolygonF> analoguePixels(const std::vector<PlotOverlays::Polyline>& curve, const PlotMapping& mapping);
// The analogue signal alone. A cosmetic pen is a device pixel wide whatever the painter's scale,
// and strokes a curve that zigzags over the whole plot many times faster.
void paintAnalogue(QPainter& painter, const std::vector<QPolygonF>& polylines, bool cosmetic = false);

// Marks with their captions where they fit.
void paintMarks(QPainter& painter, const std::vector<PlotScene::Mark>& marks, const Canvas& canvas);
// A spectrum view's level lines with their captions, under everything else of the overlays.
void paintGuides(QPainter& painter, const std::vector<PlotScene::Guide>& guides, const Canvas& canvas);
// A window function's levels as drawn: a mark at each bar that has a level and reaches into the
// plot, and the outline that joins them.
struct WindowFunctionShapes {
    std::vector<QLineF> marks;
    std::vector<QPolygonF> outline;
};
WindowFunctionShapes windowFunctionShapes(const PlotScene::WindowFunctionLevels& levels, const PlotMapping& mapping);
void paintWindowFunction(QPainter& painter, const PlotScene::WindowFunctionLevels& levels, const Canvas& canvas);

// Everything of the scene but a view's bars, which take the drawn bars' place: level lines,
// marks, the analogue signal, the highlighted bars (when asked for) and the window function's
// levels.
void paintOverlays(QPainter& painter, const PlotScene& scene, const Canvas& canvas, const AnaloguePaint& analogue,
                   bool withHighlights);

// While zoomed, what follows the zoom is confined to the stretch of the plot its bars stand on,
// so that nothing of it runs into the margin of the vertical axis' captions. Nothing at the whole
// plot.
void clipToZoomedStretch(QPainter& painter, const Canvas& canvas);
// The continuous spectrum beneath the bars, and the windowed signal's in the window's colour.
void paintContinuous(QPainter& painter, const PlotScene::ContinuousSpectrum& lines, const Canvas& canvas);

// Where the captions of the scales and of a zoomed plot's range stand, in pixels of the canvas:
// the range in the top right corner (below the marks' captions where one would come near it);
// the scales', the horizontal one's along the horizontal axis or the bottom edge, then the
// vertical one's left of the vertical axis, each only where it keeps clear of those before, of the
// axis' "0" and of the views' level captions, inside the plot.
struct PlacedCaption {
    QRectF box;
    QString text;
};
struct CaptionPlaces {
    std::optional<PlacedCaption> range;
    std::vector<PlacedCaption> scales;
};
CaptionPlaces captionPlaces(const PlotScene& scene, const Canvas& canvas, const QFontMetricsF& scale,
                            const QFontMetricsF& range);
// The scales' marks and captions, and the range of a zoomed plot.
void paintScales(QPainter& painter, const PlotScene& scene, const Canvas& canvas);
// The band that a drag with the left button draws, between two places in pixels.
void paintBand(QPainter& painter, double from, double to, const Canvas& canvas);

}  // namespace PlotPainting
