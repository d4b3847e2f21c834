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
class QPaintDevice;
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
inline const QColor kCaptionColour{0x40, 0x40, 0x40};
inline const QColor kContinuousColour{0x8a, 0x2b, 0xc2};

// Where the plot is painted: the mapping of its twips, the inner area's size in logical pixels,
// the font of the captions, the device's ratio of device to logical pixels, the colour behind the
// captions, and the places of the plot's own elements (its axis lines and the axis caption), which
// the captions keep clear of; all from the inner top left corner.
struct Canvas {
    PlotMapping mapping;
    QSizeF inner;
    QFont font;
    double pixelRatio = 1.0;
    QColor background = Qt::white;
    std::vector<QRectF> elements;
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

// Marks with their captions where they fit, out of the way of the legend's box and the zoomed
// range's caption, where there are any.
void paintMarks(QPainter& painter, const std::vector<PlotScene::Mark>& marks, const Canvas& canvas,
                const std::vector<QRectF>& keptClear = {});
// A spectrum view's level lines, under everything else of the overlays.
void paintGuides(QPainter& painter, const std::vector<PlotScene::Guide>& guides, const Canvas& canvas);
// A window function's levels as drawn: a mark at each bar that has a level and reaches into the
// plot, and the outline that joins them.
struct WindowFunctionShapes {
    std::vector<QLineF> marks;
    std::vector<QPolygonF> outline;
};
WindowFunctionShapes windowFunctionShapes(const PlotScene::WindowFunctionLevels& levels, const PlotMapping& mapping);
void paintWindowFunction(QPainter& painter, const WindowFunctionShapes& shapes);

// The captions on top of the plot, as laid out for a paint (caption_painting.cpp): each level
// line's caption that is shown and the legend, the range of a zoomed plot in its top right corner
// and the scales' captions (zoom_painting.cpp). A box is what the caption's background fills.
struct PlacedCaption {
    QString text;
    QRectF box;
    QPointF baseline;  // where its text begins
};
struct PlacedLegend {
    struct Item {
        CaptionLayout::Swatch swatch;
        QString text;
        QRectF swatchBox;
        QPointF baseline;
    };
    QRectF box;
    std::vector<Item> items;
};
struct CaptionPlaces {
    std::vector<PlacedCaption> levels;
    std::optional<PlacedLegend> legend;
    std::optional<PlacedCaption> range;
    std::vector<PlacedCaption> scales;
};
// The captions of the scene over these bars and the window function's shapes, measured in the
// canvas's font on the device painted on: the one layout that the painting and its tests share.
// The plot's elements are kept clear of first, then the range (top right), the legend (which
// then takes the top left corner), the level captions and last the scales' captions.
CaptionPlaces captionPlaces(const std::vector<PlotLine>& bars, const PlotScene& scene, const WindowFunctionShapes& shapes,
                            const Canvas& canvas, const QPaintDevice* device);
void paintCaptions(QPainter& painter, const CaptionPlaces& places, const Canvas& canvas);
// Where the horizontal axis's caption stands when it is not the "0": right-aligned before the
// vertical axis, in the "0"'s row, as wide as the text in the font.
QRect axisCaptionRect(const QString& text, const QFont& font, const QRect& zero, const PlotMapping& mapping);

// Everything of the scene over the bars shown (a view's or the drawn ones, painted before):
// level lines, marks, the analogue signal, the highlighted bars (when asked for), the window
// function's levels, and on top the captions and the legend.
void paintOverlays(QPainter& painter, const std::vector<PlotLine>& bars, const PlotScene& scene, const Canvas& canvas,
                   const AnaloguePaint& analogue, bool withHighlights);

// While zoomed, what follows the zoom is confined to the stretch of the plot its bars stand on,
// so that nothing of it runs into the margin of the vertical axis' captions. Nothing at the whole
// plot.
void clipToZoomedStretch(QPainter& painter, const Canvas& canvas);
// The continuous spectrum beneath the bars, and the windowed signal's in the window's colour.
void paintContinuous(QPainter& painter, const PlotScene::ContinuousSpectrum& lines, const Canvas& canvas);

// The range caption of a zoomed plot, in the top right corner, and where the scales' captions
// stand: the horizontal scale's along the horizontal axis or the bottom edge, the vertical one's
// left of the vertical axis, each only where it stays inside the plot and keeps clear of what is
// taken and of those before it (the layout's last step, zoom_painting.cpp).
std::optional<PlacedCaption> rangePlace(const PlotScene& scene, const Canvas& canvas, const QFontMetricsF& metrics);
std::vector<PlacedCaption> scalePlaces(const PlotScene& scene, const Canvas& canvas, const QFontMetricsF& metrics,
                                       const std::vector<CaptionLayout::Box>& taken);
// The scales' marks and the range's and scales' captions as laid out.
void paintScales(QPainter& painter, const PlotScene& scene, const CaptionPlaces& places, const Canvas& canvas);
// The band that a drag with the left button draws, between two places in pixels.
void paintBand(QPainter& painter, double from, double to, const Canvas& canvas);

}  // namespace PlotPainting
