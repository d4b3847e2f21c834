#include "analysis/sampling_math.h"

#include <algorithm>
#include <cmath>

#include "analysis/parallel_values.h"

namespace SamplingMath {

namespace {

// Below this many (sample, term) pairs a call costs less than waking the helpers.
constexpr int kParallelPairs = 8192;

// Points per block: small, so that a preempted helper holds up little.
constexpr long kBlockPoints = 16;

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

void forEachPoint(double* out, long count, long termCount, std::function<double(long i)> valueAt,
                  Analysis::WorkerPool& pool)
{
    if (count * termCount < kParallelPairs) {
        for (long i = 0; i < count; ++i) {
            out[i] = valueAt(i);
        }
        return;
    }
    // The points are independent, so splitting them across threads changes no bit.
    Analysis::parallelValues(pool, out, count, kBlockPoints, std::move(valueAt));
}

std::optional<Sequence> sampleInput(const TermArray& inputArray, std::int16_t inputTerm,
                                    std::int16_t noOfSample, double samplingFrequency, Analysis::WorkerPool& pool)
{
    if (inputTerm < 0 || inputTerm > kCapacity || noOfSample < 0 || noOfSample > kCapacity) {
        return std::nullopt;
    }
    Sequence x{};
    forEachPoint(
        x.data(), noOfSample, inputTerm,
        [inputArray, inputTerm, samplingFrequency](long n) {
            return signalAt(inputArray, inputTerm, static_cast<double>(n), samplingFrequency);
        },
        pool);
    return x;
}

}  // namespace SamplingMath
