#include "analysis/dft_math.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/parallel_values.h"

namespace DFTMath {

namespace {

// Below this many (k, n) pairs (N < 64) a call costs less than waking the helpers.
constexpr int kParallelPairs = 4096;

// Pairs per block at the least: small N hand out several k at a time.
constexpr int kBlockPairs = 1024;

// The three values each k gives: |X[k]|, then the cosine and sine sums it was formed from.
constexpr int kValuesPerK = 3;

// Each k keeps its own sums in the order of n. The cosine and sine sums share one pass, so the
// compiler computes both from one sincos call (the same bits as separate calls).
void transformAt(const Sequence& x, int n, int k, double* values)
{
    float re = 0.0f;
    float im = 0.0f;
    for (int i = 0; i < n; ++i) {
        const double theta = angle(k, i, n);
        re = accumulate(re, std::cos(theta), x[i]);
        im = accumulate(im, std::sin(theta), x[i]);
    }
    values[0] = magnitude(re, im);
    values[1] = re;  // a float is exact in a double
    values[2] = im;
}

}  // namespace

std::optional<Sequence> calculateDFT(const Sequence& x, std::int16_t noOfSample, Sums* sums)
{
    return calculateDFT(x, noOfSample, Analysis::WorkerPool::shared(), sums);
}

std::optional<Sequence> calculateDFT(const Sequence& x, std::int16_t noOfSample, Analysis::WorkerPool& pool,
                                     Sums* sums)
{
    const int n = noOfSample;
    if (n < 0 || n > kCapacity) {
        return std::nullopt;
    }
    std::vector<double> values(static_cast<std::size_t>(n) * kValuesPerK);
    if (n * n < kParallelPairs) {
        for (int k = 0; k < n; ++k) {
            transformAt(x, n, k, &values[static_cast<std::size_t>(k) * kValuesPerK]);
        }
    } else {
        // The k values are independent, so splitting them across threads changes no bit. Handing
        // them out a few at a time lets the caller take over from a helper that is preempted.
        const long perBlock = std::max(1, kBlockPairs / n);
        Analysis::parallelValues(pool, values.data(), n, perBlock, kValuesPerK, [x, n](long k, double* out) {
            transformAt(x, n, static_cast<int>(k), out);
        });
    }
    Sequence f{};
    if (sums != nullptr) {
        *sums = Sums{};
    }
    for (int k = 0; k < n; ++k) {
        const double* at = &values[static_cast<std::size_t>(k) * kValuesPerK];
        f[k] = at[0];
        if (sums != nullptr) {
            sums->re[k] = static_cast<float>(at[1]);
            sums->im[k] = static_cast<float>(at[2]);
        }
    }
    repeatPeriodically(f, n);
    return f;
}

void repeatPeriodically(Sequence& f, int noOfSample)
{
    int j = 0;
    for (int k = noOfSample; k < kCapacity; ++k) {
        f[k] = f[j];
        ++j;
        if (j == noOfSample) {
            j = 0;
        }
    }
}

}  // namespace DFTMath
