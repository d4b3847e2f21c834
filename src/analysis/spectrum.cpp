/*
 * Derives peak, phase and decibel levels from a finished spectrum. Callers obtain the peak once
 * with peakOf and pass it to the other functions, which use it as the reference for levels and for
 * telling a real phase from rounding noise.
 */
#include "analysis/spectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Spectrum {

double roundingFraction(int noOfSample)
{
    return std::ldexp(static_cast<double>(noOfSample), -24);
}

double peakOf(const Parts& spectrum)
{
    const int n = std::clamp(spectrum.noOfSample, 0, kCapacity);
    double peak = 0.0;
    for (int k = 0; k < n; ++k) {
        peak = std::max(peak, spectrum.magnitudes[static_cast<std::size_t>(k)]);
    }
    return peak;
}

std::optional<double> phaseDegrees(float re, float im, double magnitude, double peak, int noOfSample)
{
    // The negated comparison also turns away a NaN magnitude. For N = 1000 the limit is about 6e-5
    // of the peak.
    if ((re == 0.0f && im == 0.0f) || !(magnitude > roundingFraction(noOfSample) * peak)) {
        return std::nullopt;
    }
    const double degrees = std::atan2(-double{im}, double{re}) * (180.0 / std::numbers::pi);
    // atan2 gives -180 for a negative real part and a sine sum of +0: the same angle as +180; and
    // -0 for a positive one, written 0.
    if (degrees <= -180.0) {
        return degrees + 360.0;
    }
    return degrees == 0.0 ? 0.0 : degrees;
}

double decibels(double value, double peak)
{
    if (!(value > 0.0) || !(peak > 0.0)) {
        return kFloorDecibels;
    }
    // A ratio of 1e-7 would be -140 dB and is raised to -120.
    return std::max(kFloorDecibels, 20.0 * std::log10(value / peak));
}

std::optional<double> levelAboveFloor(double value, double peak)
{
    if (!(value > 0.0) || !(peak > 0.0)) {
        return std::nullopt;
    }
    const double level = 20.0 * std::log10(value / peak);
    return level > kFloorDecibels ? std::optional<double>(level) : std::nullopt;
}

std::optional<double> phaseAt(const Parts& spectrum, int k, double peak)
{
    const int n = spectrum.noOfSample;
    if (n <= 0 || n > kCapacity || k < 0) {
        return std::nullopt;
    }
    // The sums are not repeated past N by TransformCache, so the index wraps: for N = 8, bin 11
    // reads bin 3.
    const auto i = static_cast<std::size_t>(k % n);
    return phaseDegrees(spectrum.sums.re[i], spectrum.sums.im[i], spectrum.magnitudes[i], peak, n);
}

}  // namespace Spectrum
