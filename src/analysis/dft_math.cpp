#include "analysis/dft_math.h"

#include <algorithm>
#include <cmath>

#include "analysis/parallel_values.h"

namespace DFTMath {

namespace {

// Below this many (k, n) pairs (N < 64) a call costs less than waking the helpers.
constexpr int kParallelPairs = 4096;

// Pairs per block at the least: small N hand out several k at a time.
constexpr int kBlockPairs = 1024;

// Each k keeps its own sums in the order of n. The cosine and sine sums share one pass, so the
// compiler computes both from one sincos call (the same bits as separate calls).
double transformAt(const Sequence& x, int n, int k)
{
    float re = 0.0f;
    float im = 0.0f;
    for (int i = 0; i < n; ++i) {
        const double theta = angle(k, i, n);
        re = accumulate(re, std::cos(theta), x[i]);
        im = accumulate(im, std::sin(theta), x[i]);
    }
    return magnitude(re, im);
}

}  // namespace

std::optional<Sequence> calculateDFT(const Sequence& x, std::int16_t noOfSample)
{
    return calculateDFT(x, noOfSample, Analysis::WorkerPool::shared());
}

std::optional<Sequence> calculateDFT(const Sequence& x, std::int16_t noOfSample, Analysis::WorkerPool& pool)
{
    const int n = noOfSample;
    if (n < 0 || n > kCapacity) {
        return std::nullopt;
    }
    Sequence f{};
    if (n * n < kParallelPairs) {
        for (int k = 0; k < n; ++k) {
            f[k] = transformAt(x, n, k);
        }
    } else {
        // The k values are independent, so splitting them across threads changes no bit. Handing
        // them out one at a time lets the caller take over from a helper that is preempted.
        const long perBlock = std::max(1, kBlockPairs / n);
        Analysis::parallelValues(pool, f.data(), n, perBlock,
                                 [x, n](long k) { return transformAt(x, n, static_cast<int>(k)); });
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
