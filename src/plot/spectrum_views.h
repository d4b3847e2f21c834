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

// The view's name as its menu entry has it: "Magnitude", "Magnitude in dB", "Phase".
const char* nameOf(View view);

// A grey level line across the plot with its caption ("-20 dB", "90°", "rounding").
struct Guide {
    double y;
    std::string caption;
    // The rounding line's caption is laid out before the levels' (caption_layout.h).
    bool captionFirst = false;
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
    // What the horizontal axis stands for in place of the linear plot's "0": "-120 dB" in the
    // decibel view; none in the others.
    std::optional<std::string> axisCaption;
};

// Where the linear plot puts the peak: 0 dB stands at this height above the axis.
double referenceHeight(const PlotDescription::Description& plot, double peak);
// Where the linear plot puts a peak of a whole value: ±180° stand at this height above and below
// the axis for every spectrum (a peak that is not whole may stand higher or lower in the linear
// plot, as it is scaled by its rounded value).
double phaseReferenceHeight(const PlotDescription::Description& plot);

// The scene of a view on a Frequency Domain plot of this spectrum, with the window's spectrum if
// given (on the plain spectrum's scale: its peak is 0 dB for both). Nothing for a time plot. The
// decibel view of a spectrum of zeros has no bars; it gains a line captioned "rounding" at
// 20·log10(N·2⁻²⁴) where that lies above the floor.
Scene scene(const PlotDescription::Description& plot, View view, const Spectrum::Parts& plain,
            const Spectrum::Parts* windowed);

// What the views know of bar index, to follow the plot's readout: "   phase = -90.0°   -6.02 dB"
// ("phase undefined", "below -120 dB", "no signal" where there is none), then with a window its
// value as the view shows it: "   Hann: 4.12" in the magnitude view, "   Hann: -12.3°" in the phase
// view, "   Hann: -67.1 dB" in the decibel view ("Hann: undefined" where the window leaves no
// spectrum). Empty for a time plot or N = 0.
std::string readoutAddition(const PlotDescription::Description& plot, int index, View view,
                            const Spectrum::Parts& plain, WindowFunctions::WindowFunction function,
                            const Spectrum::Parts* windowed, const NumberText::NumberSettings& settings);

}  // namespace SpectrumViews
