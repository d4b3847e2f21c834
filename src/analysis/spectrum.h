#pragma once

#include <optional>

#include "analysis/dft_math.h"
#include "core/vocabulary.h"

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

// What N single-precision additions can round away, as a fraction of their sum: N·2⁻²⁴. A bin at
// most this fraction of the largest magnitude holds nothing the arithmetic tells from rounding.
double roundingFraction(int noOfSample);

// The largest of F[0..N-1], 0 for N = 0.
double peakOf(const Parts& spectrum);

// The phase of X = re - j·im in degrees, atan2(-im, re), in (-180, 180]; none where both sums are 0
// or the magnitude is at most roundingFraction(noOfSample) times the peak.
std::optional<double> phaseDegrees(float re, float im, double magnitude, double peak, int noOfSample);

// 20·log10(value / peak), at least kFloorDecibels; the floor for a value of 0 or a peak of 0.
double decibels(double value, double peak);

// 20·log10(value / peak) where it lies above the floor; none at or below it and for a peak of 0.
std::optional<double> levelAboveFloor(double value, double peak);

// Bin k (any k >= 0: past N the bin it repeats) of a spectrum whose peak is given; none for N = 0.
std::optional<double> phaseAt(const Parts& spectrum, int k, double peak);

}  // namespace Spectrum
