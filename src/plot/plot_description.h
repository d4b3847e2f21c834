#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/vocabulary.h"
#include "numbers/number_text.h"
#include "plot/draw.h"

// What the bar plot shows after a Time Domain or Frequency Domain command drew it, and the texts
// that read it out.
namespace PlotDescription {

enum class Mode { time, frequency };

struct Description {
    Mode mode = Mode::time;
    Sequence values{};
    int noOfSample = 0;  // N, the number of values the run computed
    double samplingFrequency = 0.0;
    Draw::BarLayout layout;
    // The bars that were drawn and stand inside the inner area: firstBar .. firstBar + barCount - 1.
    // None on a plot that shows nothing: a spectrum of N = 0, or bars all of height 0 at one place.
    int firstBar = 0;
    int barCount = 0;

    int lastBar() const { return firstBar + barCount - 1; }
    bool hasBar(int index) const { return barCount > 0 && index >= firstBar && index <= lastBar(); }
    // How many bars stand at the same place as the given one (all of them when the step is 0).
    int barsSharingPlace() const { return layout.step == 0 ? barCount : 1; }
};

// The description of the plot that drawResponse draws from the same arguments on an inner area of
// the given size, or nothing when it draws no plot.
std::optional<Description> describe(Mode mode, const Sequence& values, std::int16_t count, std::int16_t noOfSample,
                                    double samplingFrequency, const NumberText::NumberSettings& settings,
                                    float innerWidth, float innerHeight);

// The drawn bar nearest to x (twips from the inner left edge): within half a step of it, and at
// least within minimumReach twips. Of bars at one place, the first.
std::optional<int> barAt(const Description& plot, double x, double minimumReach);

// One line that names a bar: index, value as the listing writes it, and its time or frequency.
std::string readout(const Description& plot, int index, const NumberText::NumberSettings& settings);

}  // namespace PlotDescription
