#include "analysis/dft_math.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

namespace DFTMath {

namespace {

// Below this many (k, n) pairs (N < 64) a call costs less than starting the thread team.
constexpr int kParallelPairs = 4096;

// Past 8 threads N = 1001 gains little, while every extra thread is one more that the region's
// closing barrier may have to wait for when another process holds its core (a whole scheduler
// tick, several milliseconds, with the runtime's spinning wait). The sampler uses the same limit.
constexpr int kMaxThreads = 8;

}  // namespace

std::optional<Sequence> calculateDFT(const Sequence& x, std::int16_t noOfSample, Sums* sums)
{
    const int n = noOfSample;
    if (n < 0 || n > kCapacity) {
        return std::nullopt;
    }
    Sequence f{};
    if (sums != nullptr) {
        *sums = Sums{};
    }
    // Each k keeps its own sums in the order of n. The cosine and sine sums share one pass, so
    // the compiler computes both from one sincos call (the same bits as separate calls).
    const auto transformAt = [&](int k) {
        float re = 0.0f;
        float im = 0.0f;
        for (int i = 0; i < n; ++i) {
            const double theta = angle(k, i, n);
            re = accumulate(re, std::cos(theta), x[i]);
            im = accumulate(im, std::sin(theta), x[i]);
        }
        f[k] = magnitude(re, im);
        if (sums != nullptr) {
            sums->re[k] = re;
            sums->im[k] = im;
        }
    };
    if (n * n < kParallelPairs) {
        for (int k = 0; k < n; ++k) {
            transformAt(k);
        }
    } else {
        // The k values are independent, so splitting them across threads changes no bit. Handing
        // them out one at a time lets the other threads take over from one that is preempted.
#pragma omp parallel for schedule(dynamic) num_threads(std::min(omp_get_max_threads(), kMaxThreads))
        for (int k = 0; k < n; ++k) {
            transformAt(k);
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
