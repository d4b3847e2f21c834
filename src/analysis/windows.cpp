/*
 * Offers window weights, their mean and the windowed spectrum, selected by Kind. The arithmetic is
 * the same as in WindowFunctions but stands on its own, so a change to one does not reach the
 * other. windowed drives the work: weigh, transform, then divide by the mean weight.
 */
#include "analysis/windows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "analysis/analysis_cache.h"

namespace Windows {

const char* nameOf(Kind kind)
{
    switch (kind) {
    case Kind::hann: return "Hann";
    case Kind::hamming: return "Hamming";
    case Kind::blackman: return "Blackman";
    case Kind::none: break;
    }
    return "None";
}

// The whole input is lowered, so "HANN" and "hann" both match; an empty or unknown name, and
// "none", give no result.
std::optional<Kind> kindNamed(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Kind kind : {Kind::hann, Kind::hamming, Kind::blackman}) {
        std::string known = nameOf(kind);
        known[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(known[0])));
        if (lower == known) {
            return kind;
        }
    }
    return std::nullopt;
}

// At i = 0 Hann is 0 and Hamming 0.08; at i = n / 2, for even n, both reach 1, as does Blackman.
double weight(Kind kind, int i, int n)
{
    const double turn = 2.0 * std::numbers::pi * i / n;
    switch (kind) {
    case Kind::hann: return 0.5 - 0.5 * std::cos(turn);
    case Kind::hamming: return 0.54 - 0.46 * std::cos(turn);
    case Kind::blackman: return 0.42 - 0.5 * std::cos(turn) + 0.08 * std::cos(2.0 * turn);
    case Kind::none: break;
    }
    return 1.0;
}

double coherentGain(Kind kind, int n)
{
    if (n <= 0) {
        return 0.0;
    }
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += weight(kind, i, n);
    }
    return sum / n;
}

// Returns nothing when n is out of range, the gain is too small or the transform fails, so a
// result always has magnitudes already scaled.
std::optional<Spectrum::Parts> windowed(Kind kind, const Sequence& x, int n, Analysis::AnalysisCache* cache)
{
    if (n < 1 || n > kCapacity) {
        return std::nullopt;
    }
    // The weights summed in the order coherentGain sums them, so the gain is the same to the bit.
    Sequence weighted{};
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double w = weight(kind, i, n);
        sum += w;
        weighted[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)] * w;
    }
    const double gain = sum / n;
    // Checked before the transform, both to spare that work and to keep the division below away
    // from a vanishing gain; written negated so that NaN fails as well.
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
    // With Hamming at n = 4 the weights 0.08, 0.54, 1, 0.54 give a gain of 0.54, and each
    // magnitude is divided by that.
    for (std::size_t k = 0; k < f->size(); ++k) {
        parts.magnitudes[k] = (*f)[k] / gain;
    }
    return parts;
}

}  // namespace Windows
