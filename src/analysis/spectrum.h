#pragma once

#include <optional>

#include "analysis/dft_math.h"
#include "signal/main_state.h"

// What a spectrum tells beyond its magnitudes, from the transform's kept sums: the phase of each
// bin and its level in decibels below the largest.
namespace Spectrum {

// One spectrum: its N, the magnitudes F[k] (repeated past N as the transform gives them) and the
// sums they were formed from.
struct Parts {
    int noOfSample = 0;
    Sequence magnitudes{};
    DFTMath::Sums sums{};
};

inline constexpr double kFloorDecibels = -120.0;
// Bins at most this fraction of the largest magnitude have no phase to speak of.
inline constexpr double kPhaseThreshold = 1e-9;

// The largest of F[0..N-1], 0 for N = 0.
double peakOf(const Parts& spectrum);

// The phase of X = re - j·im in degrees, atan2(-im, re), in (-180, 180]; none where the magnitude
// is at most kPhaseThreshold times the peak or both sums are 0.
std::optional<double> phaseDegrees(float re, float im, double magnitude, double peak);

// 20·log10(value / peak), at least kFloorDecibels; the floor for a value of 0 or a peak of 0.
double decibels(double value, double peak);

// Bin k (any k >= 0: past N the bin it repeats) of a spectrum whose peak is given; none for N = 0.
std::optional<double> phaseAt(const Parts& spectrum, int k, double peak);

}  // namespace Spectrum
