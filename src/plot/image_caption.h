#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "analysis/window_functions.h"
#include "numbers/number_text.h"
#include "plot/plot_description.h"
#include "plot/spectrum_views.h"

// The line an exported picture of the plot carries above it, so that a picture pasted into a
// report says what it shows.
namespace ImageCaption {

// What the plot shows: the signal's equation as its box holds the terms, N and fs of the command
// that drew it, and the view and window function chosen (both for Frequency Domain plots only).
struct Subject {
    PlotDescription::Mode mode = PlotDescription::Mode::time;
    std::string equation;
    int noOfSample = 0;
    double samplingFrequency = 0.0;
    SpectrumViews::View view = SpectrumViews::View::magnitude;
    WindowFunctions::WindowFunction windowFunction = WindowFunctions::WindowFunction::none;
};

// How wide a text is, in the caption's font.
using Measure = std::function<double(std::string_view text)>;

// "1 + 2COS(2πn/4) + 1SIN(2πn/8)   N = 10   fs = 5 Hz   Magnitude in dB   Hann": the equation, N,
// fs in the regional settings, the view by its menu name ("Time Domain" for a time plot) and the
// window function's name (none for None). Where the line would be wider than `room`, the equation
// is cut at a character and ended by "…" so that it fits; the rest of the line is never cut.
std::string line(const Subject& subject, const NumberText::NumberSettings& settings, double room,
                 const Measure& widthOf);

}  // namespace ImageCaption
