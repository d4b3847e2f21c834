#pragma once

#include <QPointF>

#include "window/plot/twips.h"

// Where the plot's twips (from the inner top left corner, as the bars are drawn) stand on the
// surface, in its logical pixels: the one place that turns the plot's coordinates into the
// screen's, for painting, for the pointer and for the sizes that are set in pixels.
class PlotMapping {
public:
    PlotMapping(double dpiX, double dpiY) : dpiX_(dpiX), dpiY_(dpiY) {}

    double x(double twips) const { return twipsToPixels(twips, dpiX_); }
    double y(double twips) const { return twipsToPixels(twips, dpiY_); }
    QPointF point(double xTwips, double yTwips) const { return {x(xTwips), y(yTwips)}; }
    // A horizontal length.
    double width(double twips) const { return twipsToPixels(twips, dpiX_); }

    // Back from the surface: the twips at a pixel's distance from the inner left edge, and the
    // twips a horizontal length in pixels spans.
    double xTwips(double pixels) const { return pixelsToTwips(pixels, dpiX_); }
    double widthTwips(double pixels) const { return pixelsToTwips(pixels, dpiX_); }

private:
    double dpiX_;
    double dpiY_;
};
