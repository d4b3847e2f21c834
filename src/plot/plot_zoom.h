#pragma once

#include <optional>

#include "plot/plot_description.h"

// Zoom and pan of the bar plot's horizontal axis, as values: the part of the plot shown (a view)
// and where a place of the plot then stands on the screen. Places are twips from the inner area's
// left edge, as the bars' (Draw::BarLayout::barX); the vertical scale never changes. Plain
// functions of their arguments, for a widget to call from its events and its paint.
namespace PlotZoom {

// At the closest zoom about this many bars (or samples) stand across the plot.
inline constexpr double kFewestBars = 8.0;
// What one notch of the wheel, or one + or - key, zooms by.
inline constexpr double kStepFactor = 1.25;

// The stretch of the plot that the bars stand on and that a view is spread across: from the
// vertical axis to the inner area's right edge (from its left edge to the axis when the bars run
// leftwards, fs < 0). With no room, or no step between bars, there is nothing to zoom.
struct Frame {
    double left = 0.0;
    double right = 0.0;
    double narrowest = 0.0;  // the width of the closest view: kFewestBars steps, at most the frame's

    double width() const { return right - left; }
    bool zoomable() const { return narrowest < width(); }
};

Frame frameOf(const PlotDescription::Description& plot);

// The part of the plot that is shown across the frame, in the plot's own twips.
struct View {
    double left = 0.0;
    double right = 0.0;

    double width() const { return right - left; }
    bool operator==(const View&) const = default;
};

View whole(const Frame& frame);
bool isWhole(const Frame& frame, const View& view);
// How many times wider than at the whole plot the view shows the bars: 1 for the whole plot.
double magnification(const Frame& frame, const View& view);

// Where the place x of the plot stands on the screen (twips from the inner left edge), and back.
// At the whole plot every place stands where it is, to the bit.
double toScreen(const Frame& frame, const View& view, double x);
double toPlot(const Frame& frame, const View& view, double screenX);

// Zoomed in by factor (below 1: out) about the screen place anchor, which keeps the place of the
// plot it shows unless the view meets the end of the frame. Between the whole plot and the
// narrowest view; the anchor is taken within the frame.
View zoomed(const Frame& frame, const View& view, double factor, double anchor);
// The factor of a wheel turned by angleDelta (Qt's eighths of a degree, 120 a notch): turned away
// from the user (positive) it zooms in, towards the user out.
double wheelFactor(int angleDelta);
// Moved so that what stood at screen x stands at x + distance, as a drag moves it; it stops at
// the ends of the frame.
View panned(const Frame& frame, const View& view, double screenDistance);
// The band between the screen places x0 and x1 (in either order) across the frame: widened about
// its middle to the narrowest view where it is narrower, cut to the frame.
View band(const Frame& frame, const View& view, double x0, double x1);

// The plot with only the bars in view as its drawn bars, and the one beyond each edge of the view
// (a line through them reaches the edges): what is worth computing of a zoomed plot. The plot
// itself at the whole plot.
PlotDescription::Description inView(const PlotDescription::Description& plot, const Frame& frame, const View& view);

// How wide (in pixels) a bar is drawn: the plot's pen at the whole plot; zoomed, the pen grown
// with the magnification, but at most a third of the bars' spacing on the screen (where that is
// wider than the pen), so that bars never merge. spacingPixels is the spacing at the whole plot.
double barWidth(double penPixels, double spacingPixels, double magnification);

// The value the plot's axis stands for at place x: f in Hz on a Frequency Domain plot (bar k at
// k·fs/N), t in s on a Time Domain plot (bar n at n/fs), from the bars' places, which are
// barX(k) = axis + (k + 1)·step. None without a step or a spectrum (N = 0), or fs = 0.
std::optional<double> valueAt(const PlotDescription::Description& plot, double x);
std::optional<double> placeOf(const PlotDescription::Description& plot, double value);

// A view as what it shows: from and to in Hz or s (in the order of the places), with the part
// before bar 0, the step between the axis and the first bar, left out.
struct ValueRange {
    PlotDescription::Mode mode = PlotDescription::Mode::frequency;
    double from = 0.0;
    double to = 0.0;
};

// What a view shows; none at the whole plot or where the plot has no values.
std::optional<ValueRange> rangeOf(const PlotDescription::Description& plot, const Frame& frame, const View& view);

// The view of a new plot that shows the range kept from the last one, where the range is of the
// same kind (Hz or s) and still lies inside the new plot's frame (widened to the narrowest view if
// need be); else the whole plot.
View viewFor(const PlotDescription::Description& plot, const Frame& frame, const std::optional<ValueRange>& range);

}  // namespace PlotZoom
