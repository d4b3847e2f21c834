#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

#include "analysis/worker_pool.h"
#include "core/vocabulary.h"
#include "signal/terms.h"

namespace SamplingMath {

// The sum of the terms at sample position n, which may lie between samples. At a whole n it is
// exactly the sample that sampleInput gives.
double signalAt(Terms::TermSpan terms, double n, double samplingFrequency);

// out[i] = valueAt(i) for i = 0..count-1, spread over the pool's threads when count points of
// termCount terms are work enough to pay for them. valueAt must hold by value what it reads.
void forEachPoint(double* out, long count, long termCount, std::function<double(long i)> valueAt,
                  Analysis::WorkerPool& pool = Analysis::WorkerPool::shared());

// x[n] for n = 0..N-1 of the sum of the terms, sampled at fs; entries N..1000 are 0. Empty for
// more than 1001 terms or N outside 0..1001.
std::optional<Sequence> sampleInput(Terms::TermSpan terms, std::int16_t noOfSample, double samplingFrequency,
                                    Analysis::WorkerPool& pool = Analysis::WorkerPool::shared());

// One term's contribution to sample n (n may lie between samples).
inline double termValue(double code, double magnitude, double period, double samplingFrequency, double n)
{
    if (!isDc(code)) {
        const double theta = (2.0 * (4.0 * std::atan(1.0)) * n) / (period * samplingFrequency);
        return (code == kCos ? std::cos(theta) : std::sin(theta)) * magnitude;
    }
    return magnitude;
}

}  // namespace SamplingMath
