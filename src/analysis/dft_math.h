#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "analysis/worker_pool.h"
#include "core/vocabulary.h"

namespace DFTMath {

// The two running sums of each k < N as the transform forms them: re the cosine sum, im the sine
// sum, so that X[k] = re - j·im. Entries from N on are 0.
struct Sums {
    std::array<float, kCapacity> re{};
    std::array<float, kCapacity> im{};
};

// |X[k]| of the N-point DFT of x[0..N-1] by direct summation with single-precision running sums,
// then repeated periodically up to index 1000. Empty when N lies outside 0..1001. The values of k
// are spread over the pool's threads (the shared pool unless one is given); the bits stay the same.
// Given sums, the sums of every k < N are kept there too.
std::optional<Sequence> calculateDFT(const Sequence& x, std::int16_t noOfSample, Sums* sums = nullptr);
std::optional<Sequence> calculateDFT(const Sequence& x, std::int16_t noOfSample, Analysis::WorkerPool& pool,
                                     Sums* sums = nullptr);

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
