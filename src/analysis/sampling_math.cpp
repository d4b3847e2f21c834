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

double signalAt(Terms::TermSpan terms, double n, double samplingFrequency)
{
    // The terms are summed in table order.
    double sum = 0.0;
    for (const Terms::Term& term : terms) {
        sum = termValue(term.functionCode, term.magnitude, term.period, samplingFrequency, n) + sum;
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

std::optional<Sequence> sampleInput(Terms::TermSpan terms, std::int16_t noOfSample, double samplingFrequency,
                                    Analysis::WorkerPool& pool)
{
    if (terms.size() > static_cast<std::size_t>(kCapacity) || noOfSample < 0 || noOfSample > kCapacity) {
        return std::nullopt;
    }
    Sequence x{};
    forEachPoint(
        x.data(), noOfSample, static_cast<long>(terms.size()),
        [own = Terms::TermList(terms.begin(), terms.end()), samplingFrequency](long n) {
            return signalAt(own, static_cast<double>(n), samplingFrequency);
        },
        pool);
    return x;
}

}  // namespace SamplingMath
