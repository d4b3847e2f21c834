/*
 * Computes window weights and the spectrum of samples multiplied by them. windowed weighs the
 * samples, gathers the gain in the same pass, runs the transform with or without a cache, and
 * divides the magnitudes by the gain. Names are matched through nameOf, so the spelling is held in
 * one place.
 */
#include "analysis/window_functions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "analysis/analysis_cache.h"

namespace WindowFunctions {

const char* nameOf(WindowFunction function)
{
    switch (function) {
    case WindowFunction::hann: return "Hann";
    case WindowFunction::hamming: return "Hamming";
    case WindowFunction::blackman: return "Blackman";
    case WindowFunction::none: break;
    }
    return "None";
}

// Lowers just the first letter of each known name, which relies on nameOf returning the rest in
// lower case. "none" is not in the list and gives no result.
std::optional<WindowFunction> functionNamed(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const WindowFunction function : {WindowFunction::hann, WindowFunction::hamming, WindowFunction::blackman}) {
        std::string known = nameOf(function);
        known[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(known[0])));
        if (lower == known) {
            return function;
        }
    }
    return std::nullopt;
}

// Dividing by n rather than n - 1 makes the window periodic: Hann at n = 4 gives 0, 0.5, 1, 0.5, a
// gain of 0.5. Callers keep n above 0.
double weight(WindowFunction function, int i, int n)
{
    const double turn = 2.0 * std::numbers::pi * i / n;
    switch (function) {
    case WindowFunction::hann: return 0.5 - 0.5 * std::cos(turn);
    case WindowFunction::hamming: return 0.54 - 0.46 * std::cos(turn);
    case WindowFunction::blackman: return 0.42 - 0.5 * std::cos(turn) + 0.08 * std::cos(2.0 * turn);
    case WindowFunction::none: break;
    }
    return 1.0;
}

double coherentGain(WindowFunction function, int n)
{
    if (n <= 0) {
        return 0.0;
    }
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += weight(function, i, n);
    }
    return sum / n;
}

std::optional<Spectrum::Parts> windowed(WindowFunction function, const Sequence& x, int n,
                                        Analysis::AnalysisCache* cache)
{
    if (n < 1 || n > kCapacity) {
        return std::nullopt;
    }
    // The weights summed in the order coherentGain sums them, so the gain is the same to the bit.
    Sequence weighted{};
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double w = weight(function, i, n);
        sum += w;
        weighted[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)] * w;
    }
    const double gain = sum / n;
    // A threshold rather than a test for 0, since the Blackman constants can leave a rounding
    // residue at n = 1. Hamming passes there with 0.08.
    if (!(gain > kSmallestGain)) {
        return std::nullopt;
    }
    Spectrum::Parts parts;
    parts.noOfSample = n;
    const auto count = static_cast<std::int16_t>(n);
    const auto f = cache != nullptr ? cache->calculateDFT(weighted, count, &parts.sums)
                                    : DFTMath::calculateDFT(weighted, count, &parts.sums);
    if (!f) {
        return std::nullopt;
    }
    // Scales the repeated entries past n too. The sums stay unscaled, which leaves the phase
    // unchanged because a positive gain does not turn the angle.
    for (std::size_t k = 0; k < f->size(); ++k) {
        parts.magnitudes[k] = (*f)[k] / gain;
    }
    return parts;
}

}  // namespace WindowFunctions
