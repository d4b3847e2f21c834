/*
 * Makes the inputs that the benchmarks share and reads the process's peak memory. The full table
 * starts as texts from a fixed formula, is parsed into terms and then sampled; each stage is built
 * on its first call from the one before and kept until the process ends, so repeated runs work on
 * the same data.
 */
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "analysis/sampling_math.h"
#include "bench.h"

namespace Bench {

const std::vector<TypedTerm>& fullTableTexts()
{
    static const std::vector<TypedTerm> terms = [] {
        std::vector<TypedTerm> t;
        char magnitude[32];
        char period[32];
        for (int i = 0; i < kCapacity; ++i) {
            // For i = 1 the magnitude is (37 - 100) / 10 = -6.3 and the period is (53 + 1) / 100 =
            // 0.54. The + 1 keeps every period above zero, from 0.01 to 9.97.
            std::snprintf(magnitude, sizeof magnitude, "%.1f", ((i * 37) % 200 - 100) / 10.0);
            std::snprintf(period, sizeof period, "%.2f", ((i * 53) % 997 + 1) / 100.0);
            t.push_back({magnitude, period, i % 3});
        }
        return t;
    }();
    return terms;
}

const Terms::TermList& fullTable()
{
    static const Terms::TermList table = [] {
        // Indexed by TypedTerm::option, so the order must stay COS, SIN, DC.
        const double codes[] = {kCos, kSin, kDc};
        Terms::TermList terms;
        for (const TypedTerm& t : fullTableTexts()) {
            terms.push_back({std::strtod(t.magnitude.c_str(), nullptr), codes[t.option],
                             std::strtod(t.period.c_str(), nullptr)});
        }
        return terms;
    }();
    return table;
}

const Terms::TermList& threeTerms()
{
    static const Terms::TermList table{{1.0, kDc, 1.0}, {2.0, kCos, 4.0}, {1.0, kSin, 8.0}};
    return table;
}

const Sequence& samples()
{
    static const Sequence x = SamplingMath::sampleInput(fullTable(), kSamples, kFs).value();
    return x;
}

double peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

void recordPeakMemory(benchmark::State& state)
{
    state.counters["peak_MiB"] = peakMemoryMiB();
}

}  // namespace Bench
