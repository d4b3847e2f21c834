#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/spectrum.h"
#include "analysis/window_functions.h"
#include "numbers/number_text.h"
#include "plot/plot_description.h"

// The ways a Frequency Domain plot can show its spectrum, as data to draw: the bars of the
// decibel and phase views, their level lines, and a window's spectrum on the same scale. Twips
// from the inner top left corner, as the bars.
namespace SpectrumViews {

enum class View { magnitude, decibels, phase };

// A grey level line across the plot with its caption ("-20 dB", "90°").
struct Guide {
    double y;
    std::string caption;
};

struct Scene {
    // The top of bar j's line for j < the plot's count (from the axis at half the height), none
    // where nothing is drawn (an undefined phase). Empty in the magnitude view: its bars are the
    // plot's own.
    std::vector<std::optional<double>> barTops;
    std::vector<Guide> guides;
    // The level of the window's spectrum at bar j, none where it has none. Empty without a window.
    std::vector<std::optional<double>> windowLevels;
    // How wide the window's mark at a bar is, each way from the bar.
    double windowHalfWidth = 0.0;
};

// Where the linear plot puts the peak: 0 dB and ±180° stand at this height above the axis.
double referenceHeight(const PlotDescription::Description& plot, double peak);

// The scene of a view on a Frequency Domain plot of this spectrum, with the window's spectrum if
// given (on the plain spectrum's scale: its peak is 0 dB for both). Nothing for a time plot.
Scene scene(const PlotDescription::Description& plot, View view, const Spectrum::Parts& plain,
            const Spectrum::Parts* windowed);

// What the views know of bar index, to follow the plot's readout: "   phase = -90.0°   -6.02 dB",
// then "   Hann: 4.12" with a window. Empty for a time plot or N = 0.
std::string readoutAddition(const PlotDescription::Description& plot, int index, const Spectrum::Parts& plain,
                            WindowFunctions::WindowFunction function, const Spectrum::Parts* windowed,
                            const NumberText::NumberSettings& settings);

}  // namespace SpectrumViews
