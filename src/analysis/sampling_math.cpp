#include "analysis/sampling_math.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

namespace SamplingMath {

namespace {

// Below this many (sample, term) pairs a call costs less than starting the thread team.
constexpr int kParallelPairs = 8192;

// As in the transform: more threads gain little and risk waiting for a core held elsewhere.
constexpr int kMaxThreads = 8;

}  // namespace

double signalAt(const TermArray& inputArray, std::int16_t inputTerm, double n, double samplingFrequency)
{
    // The terms are summed in table order.
    double sum = 0.0;
    for (int t = 0; t < inputTerm; ++t) {
        sum = termValue(inputArray[kFunctionCodeRow][t], inputArray[kMagnitudeRow][t], inputArray[kPeriodRow][t],
                        samplingFrequency, n) +
              sum;
    }
    return sum;
}

void forEachPoint(long count, long termCount, const std::function<void(long i)>& each)
{
    if (count * termCount < kParallelPairs) {
        for (long i = 0; i < count; ++i) {
            each(i);
        }
        return;
    }
    // The points are independent, so splitting them across threads changes no bit. Small chunks,
    // so that a preempted thread holds up little.
#pragma omp parallel for schedule(dynamic, 16) num_threads(std::min(omp_get_max_threads(), kMaxThreads))
    for (long i = 0; i < count; ++i) {
        each(i);
    }
}

std::optional<Sequence> sampleInput(const TermArray& inputArray, std::int16_t inputTerm,
                                    std::int16_t noOfSample, double samplingFrequency)
{
    if (inputTerm < 0 || inputTerm > kCapacity || noOfSample < 0 || noOfSample > kCapacity) {
        return std::nullopt;
    }
    Sequence x{};
    forEachPoint(noOfSample, inputTerm, [&](long n) {
        x[static_cast<std::size_t>(n)] = signalAt(inputArray, inputTerm, static_cast<double>(n), samplingFrequency);
    });
    return x;
}

}  // namespace SamplingMath
