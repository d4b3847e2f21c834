#pragma once

#include <QPointF>
#include <cmath>
#include <optional>

#include "plot/plot_zoom.h"
#include "window/plot/twips.h"

// The part of the plot a zoom shows: its frame and view (PlotZoom), and the bars' spacing at the
// whole plot, in twips, which the bars' width grows from.
struct HorizontalZoom {
    PlotZoom::Frame frame;
    PlotZoom::View view;
    double stepTwips = 0.0;
};

// Where the plot's twips (from the inner top left corner, as the bars are drawn) stand on the
// surface, in its logical pixels: the one place that turns the plot's coordinates into the
// screen's, for painting, for the pointer and for the sizes that are set in pixels. Zoomed, the
// plot's horizontal places and lengths are those of the view spread across the frame; without a
// zoom (the whole plot) every place stands where it always did, to the bit.
class PlotMapping {
public:
    PlotMapping(double dpiX, double dpiY, std::optional<HorizontalZoom> zoom = std::nullopt)
        : dpiX_(dpiX), dpiY_(dpiY), zoom_(zoom)
    {
    }

    double x(double twips) const { return screenX(zoom_ ? PlotZoom::toScreen(zoom_->frame, zoom_->view, twips) : twips); }
    double y(double twips) const { return twipsToPixels(twips, dpiY_); }
    QPointF point(double xTwips, double yTwips) const { return {x(xTwips), y(yTwips)}; }
    // A horizontal length.
    double width(double twips) const { return twipsToPixels(twips * magnification(), dpiX_); }

    // Back from the surface: the twips at a pixel's distance from the inner left edge, and the
    // twips a horizontal length in pixels spans.
    double xTwips(double pixels) const
    {
        const double at = screenTwips(pixels);
        return zoom_ ? PlotZoom::toPlot(zoom_->frame, zoom_->view, at) : at;
    }
    double widthTwips(double pixels) const { return pixelsToTwips(pixels, dpiX_) / magnification(); }
    // The vertical twips a height in pixels spans.
    double heightTwips(double pixels) const { return pixelsToTwips(pixels, dpiY_); }

    // Places on the screen itself, whatever the zoom: twips from the inner left edge as
    // PlotZoom::toScreen gives them (the axes, the scales' marks, the continuous spectrum).
    double screenX(double screenTwips) const { return twipsToPixels(screenTwips, dpiX_); }
    double screenTwips(double pixels) const { return pixelsToTwips(pixels, dpiX_); }
    PlotMapping unzoomed() const { return {dpiX_, dpiY_}; }

    const std::optional<HorizontalZoom>& zoom() const { return zoom_; }
    double magnification() const { return zoom_ ? PlotZoom::magnification(zoom_->frame, zoom_->view) : 1.0; }
    // Whether the place of the plot is in view: always at the whole plot.
    bool shows(double twips) const
    {
        if (!zoom_) {
            return true;
        }
        const double at = PlotZoom::toScreen(zoom_->frame, zoom_->view, twips);
        return at >= zoom_->frame.left && at <= zoom_->frame.right;
    }
    // The stretch of the surface a zoomed plot is shown on, left and right in pixels; none at the
    // whole plot, which is not confined.
    std::optional<std::pair<double, double>> zoomedStretch() const
    {
        if (!zoom_) {
            return std::nullopt;
        }
        return std::pair{screenX(zoom_->frame.left), screenX(zoom_->frame.right)};
    }
    // How wide a bar drawn with a pen of penPixels is shown (PlotZoom::barWidth): the pen itself
    // at the whole plot.
    double barWidth(double penPixels) const
    {
        return zoom_ ? PlotZoom::barWidth(penPixels, screenX(std::abs(zoom_->stepTwips)), magnification()) : penPixels;
    }

private:
    double dpiX_;
    double dpiY_;
    std::optional<HorizontalZoom> zoom_;
};
