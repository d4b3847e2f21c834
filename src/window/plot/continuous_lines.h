#pragma once

#include <vector>

#include "analysis/window_functions.h"
#include "plot/continuous_curve.h"
#include "plot/plot_description.h"
#include "plot/plot_zoom.h"
#include "window/plot/plot_scene.h"

// The continuous spectrum's lines of the plot shown, worked out once for the plot, its samples,
// the view's scale, the window function, the zoom and the size of a pixel, and kept while all of
// them stay the same to the bit: repaints, and a command that plots the same samples again, take
// the lines as they are.
class ContinuousLines {
public:
    struct Request {
        const PlotDescription::Description& plot;
        const PlotZoom::Frame& frame;
        const PlotZoom::View& view;
        const Sequence& samples;  // x[0..N-1] of the plot's command
        WindowFunctions::WindowFunction window;
        ContinuousCurve::Level level;
        double peak;        // the plain spectrum's, 0 dB
        double pixelTwips;  // a pixel's width on the screen
    };

    // The lines, from those kept where the request is the same; nothing where they cannot be had
    // for want of memory (the next request tries again).
    PlotScene::ContinuousSpectrum lines(const Request& request);

private:
    std::vector<double> key_;  // every input the lines depend on
    PlotScene::ContinuousSpectrum lines_;
    bool valid_ = false;
};
