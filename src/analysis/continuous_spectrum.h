#pragma once

#include <array>
#include <complex>
#include <optional>
#include <vector>

#include "analysis/window_functions.h"
#include "analysis/worker_pool.h"
#include "core/vocabulary.h"

// The discrete-time Fourier transform of the N samples, X(e^jω) = Σ x[n]·e^(-jωn) for n < N: the
// continuous spectrum that the DFT's bins sample at ω = 2πk/N, and that repeats every 2π.
//
// Everything here is in double, on purpose unlike the program's transform (DFTMath), whose running
// sums are single precision: at ω = 2πk/N the two agree to that transform's rounding, about
// N·2^-24 of the peak, while these values are good to about N·2^-52 of Σ|x[n]| (roundingBound).
// Plain functions of their arguments, cheap enough for a paint to call: no state is kept.
namespace ContinuousSpectrum {

// X(e^jω) at each ω (radians per sample), spread over the pool's threads when that pays; the
// values do not depend on the threads. Samples from n on are not read; n is taken as 0..1001.
std::vector<std::complex<double>> valuesAt(const Sequence& x, int n, const std::vector<double>& omegas,
                                           Analysis::WorkerPool& pool = Analysis::WorkerPool::shared());

// |X(e^jω)| at each ω.
std::vector<double> magnitudesAt(const Sequence& x, int n, const std::vector<double>& omegas,
                                 Analysis::WorkerPool& pool = Analysis::WorkerPool::shared());

// The ω of `points` frequencies evenly over [from, to] Hz at fs, both ends included (one point:
// from): ω = 2π·f/fs, the whole turns of f/fs taken off first, so that a frequency and its
// repetitions one fs away give the same value. Empty for fs = 0, or ends or fs not finite.
std::vector<double> omegasOver(double from, double to, double samplingFrequency, int points);

// |X(e^jω)| at those frequencies: what a plot draws across [from, to] Hz, a point a pixel column.
std::vector<double> magnitudesOver(const Sequence& x, int n, double from, double to, double samplingFrequency,
                                   int points, Analysis::WorkerPool& pool = Analysis::WorkerPool::shared());

inline constexpr int kLargestPadding = 64;

// The DFT of x[0..N-1] followed by (M - 1)·N zeros: X(e^jω) at ω = 2πj/(M·N) for j = 0..M·N-1, so
// that every M-th value is a bin of the N-point DFT and the others lie between. Empty for M outside
// 1..kLargestPadding.
std::vector<std::complex<double>> zeroPadded(const Sequence& x, int n, int m,
                                             Analysis::WorkerPool& pool = Analysis::WorkerPool::shared());

// The samples x[i]·w[i] of the periodic window, divided by its coherent gain as the windowed
// spectrum is (WindowFunctions::windowed), so that their transform is the windowed signal's on the plain
// one's scale. Nothing where that spectrum has none (N outside 1..1001, a gain of about 0).
std::optional<Sequence> windowedSamples(WindowFunctions::WindowFunction function, const Sequence& x, int n);

// A periodic window as the few terms of its Fourier series over the N samples: w[n]/gain =
// Σ c[m]·e^(j2πmn/N) for m = -2..2 (c[m + 2]), so that the windowed signal's transform is
// Σ c[m]·X(ω − 2πm/N), X the plain one: its values m bins to either side. The window functions
// are sums of cosines of 2πn/N and 4πn/N, so this holds to rounding; it is checked against every
// weight, and where it does not hold (N < 5, where the terms fold onto each other) or the window
// leaves no spectrum, there are none.
using WindowTerms = std::array<std::complex<double>, 5>;
std::optional<WindowTerms> windowTerms(WindowFunctions::WindowFunction function, int n);

// A bound on the rounding error of the values above, 10·N·2^-53·Σ|x[n]|: each of the N steps of
// Horner's rule (|e^-jω| = 1) and the rounding of ω and of e^-jω add at most a few units of 2^-53
// of Σ|x[n]|. A magnitude at or below it cannot be told from 0.
double roundingBound(const Sequence& x, int n);

}  // namespace ContinuousSpectrum
