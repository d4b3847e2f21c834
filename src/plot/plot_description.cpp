/*
 * Lays a sequence out as bars with the same layout code the drawing uses, and keeps the layout,
 * the values and the run of visible bars in one record. Finding the bar near a place and writing
 * its text both read that record. A bar count of 0 marks a plot with nothing to find, and barAt
 * then returns nothing; readout makes no such test and needs an index inside the values.
 */
#include "plot/plot_description.h"

#include <algorithm>
#include <cmath>

namespace PlotDescription {
namespace {

// A spectrum of no samples, or bars all of height 0 at one place: bars are laid out, but nothing
// the eye or the cursor could find.
bool showsNothing(const Description& plot)
{
    if (plot.mode == Mode::frequency && plot.noOfSample == 0) {
        return true;
    }
    if (plot.layout.step != 0) {
        return false;
    }
    // Heights are already rounded to whole twips, so an exact test against 0 is enough. An empty
    // run of bars falls through to true.
    for (int j = plot.firstBar; j < plot.firstBar + plot.barCount; ++j) {
        if (plot.layout.barHeight(plot.values[static_cast<std::size_t>(j)]) != 0.0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<Description> describe(Mode mode, const Sequence& values, std::int16_t count, std::int16_t noOfSample,
                                    double samplingFrequency, const NumberText::NumberSettings& settings,
                                    float innerWidth, float innerHeight)
{
    const auto layout = Draw::layOutBars(values, count, samplingFrequency, settings, innerWidth, innerHeight);
    if (!layout) {
        return std::nullopt;
    }
    Description plot;
    plot.mode = mode;
    plot.values = values;
    plot.noOfSample = noOfSample;
    plot.samplingFrequency = samplingFrequency;
    plot.layout = *layout;
    // The bars' places run one way, so those in view are one run of indices.
    bool found = false;
    for (int j = 0; j < layout->count; ++j) {
        // The left edge matters when fs is negative: with a step of -300 the bars stand at 420,
        // 120 and -180, and the third is left out.
        if (layout->isDrawn(j) && layout->barX(j) >= 0) {
            if (!found) {
                plot.firstBar = j;
                found = true;
            }
            plot.barCount = j - plot.firstBar + 1;
        }
    }
    // Comes after the loop because it walks the bar range found there.
    if (showsNothing(plot)) {
        plot.barCount = 0;
    }
    return plot;
}

std::optional<int> barAt(const Description& plot, double x, double minimumReach)
{
    if (plot.barCount == 0 || !std::isfinite(x)) {
        return std::nullopt;
    }
    const double step = plot.layout.step;
    const double reach = std::max(std::abs(step) / 2.0, minimumReach);
    int nearest = plot.firstBar;
    if (step != 0.0) {
        // The inverse of barX: with a step of 100, x = 1060 gives 2.4, so bar 2 at 1020, which is
        // 40 away and within the reach of 50.
        const double index = std::round((x - PlotGeometry::kAxisX) / step - 1.0);
        // Clamped while still a double, so that a far x cannot overflow the int; the reach test
        // below then rejects it.
        nearest = static_cast<int>(std::clamp(index, static_cast<double>(plot.firstBar),
                                              static_cast<double>(plot.lastBar())));
    }
    if (std::abs(x - plot.layout.barX(nearest)) > reach) {
        return std::nullopt;
    }
    return nearest;
}

namespace {

std::string indexText(int index)
{
    return std::to_string(index);
}

}  // namespace

std::string readout(const Description& plot, int index, const NumberText::NumberSettings& settings)
{
    // Times and frequencies to six significant digits: enough to tell bars apart, short to read.
    const auto doubleText = [](double value, const NumberText::NumberSettings& s) {
        return NumberText::significantText(value, 6, s);
    };
    const std::string i = indexText(index);
    const std::string value = NumberText::formatFixed(plot.values[static_cast<std::size_t>(index)], 2, settings);
    const double fs = plot.samplingFrequency;
    const int n = plot.noOfSample;
    std::string text;
    if (plot.mode == Mode::time) {
        text = "n = " + i + "   x[" + i + "] = " + value + "   t = " + doubleText(index / fs, settings) + " s";
    } else {
        text = "k = " + i + "   F[" + i + "] = " + value;
        if (n > 0) {
            text += "   f = " + doubleText(index * fs / n, settings) + " Hz";
            if (index >= n) {
                text += "   repeats F[" + indexText(index % n) + "] (every " + indexText(n) + " bins = fs)";
            } else if (2 * index > n) {
                // With N = 8 and fs = 8, k = 6 mirrors k' = 2 at -2 Hz. The bar at exactly N/2
                // gets no note.
                const int mirror = n - index;
                text += "   mirror of k' = " + indexText(mirror) + " at f = " +
                        doubleText(-(mirror * fs / n), settings) + " Hz";
            }
        }
    }
    if (const int sharing = plot.barsSharingPlace(); sharing > 1) {
        text += "   (" + std::to_string(sharing) + " bars at this place)";
    }
    return text;
}

}  // namespace PlotDescription
