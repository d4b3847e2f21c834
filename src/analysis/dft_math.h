#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "analysis/worker_pool.h"
#include "signal/main_state.h"

namespace DFTMath {

// |X[k]| of the N-point DFT of x[0..N-1] by direct summation with single-precision running sums,
// then repeated periodically up to index 1000. Empty when N lies outside 0..1001. The values of k
// are spread over the pool's threads (the shared pool unless one is given); the bits stay the same.
std::optional<Sequence> calculateDFT(const Sequence& x, std::int16_t noOfSample);
std::optional<Sequence> calculateDFT(const Sequence& x, std::int16_t noOfSample, Analysis::WorkerPool& pool);

// The angle of factor (k, i) at N, as the transform computes it: (2πk)·i, divided by N.
inline double angleStep(int k)
{
    return 2.0 * (4.0 * std::atan(1.0)) * k;
}
inline double angle(int k, int i, int n)
{
    return (angleStep(k) * i) / n;
}

// One term of a running sum: the factor times the sample, added in double, kept in single precision.
inline float accumulate(float sum, double factor, double sample)
{
    return static_cast<float>(factor * sample + sum);
}

// |X[k]| from the two sums.
inline double magnitude(float re, float im)
{
    return std::pow(std::pow(double{re}, 2.0) + std::pow(double{im}, 2.0), 0.5);
}

// Entries N..1000 repeat entries 0..N-1.
void repeatPeriodically(Sequence& f, int noOfSample);

}  // namespace DFTMath
