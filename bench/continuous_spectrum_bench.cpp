// The continuous spectrum beneath the bars at N = 1001 with 1001 terms: |X(e^jω)| at 1000 and 8000
// frequencies evenly over the 1000 bars of the plot (a point a pixel column, and eight a bin), alone
// and with the Hann window's beside it, on 1 thread and on all, against the straight double sum on
// one thread. Prints a summary of its own.
#include <cstdio>
#include <string>

#include "analysis/continuous_spectrum.h"
#include "bench.h"
#include "support/reference_math.h"

namespace {

// The frequency of bar 999, the last of the plot.
double lastBarFrequency()
{
    return 999.0 * Bench::kFs / Bench::kSamples;
}

void BM_ContinuousSpectrum(benchmark::State& state)
{
    Analysis::WorkerPool pool(static_cast<int>(state.range(1)));
    const int points = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ContinuousSpectrum::magnitudesOver(Bench::samples(), Bench::kSamples, 0.0,
                                                                    lastBarFrequency(), Bench::kFs, points, pool));
    }
}

// What a repaint with a window chosen evaluates: the plain curve and the Hann one.
void BM_ContinuousSpectrumWithHann(benchmark::State& state)
{
    Analysis::WorkerPool pool(static_cast<int>(state.range(1)));
    const int points = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const auto weighted = ContinuousSpectrum::windowedSamples(Windows::Kind::hann, Bench::samples(), Bench::kSamples);
        for (const Sequence* x : {&Bench::samples(), &*weighted}) {
            benchmark::DoNotOptimize(ContinuousSpectrum::magnitudesOver(*x, Bench::kSamples, 0.0, lastBarFrequency(),
                                                                        Bench::kFs, points, pool));
        }
    }
}

void BM_ContinuousSpectrumStraightSum(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const auto omegas = ContinuousSpectrum::omegasOver(0.0, lastBarFrequency(), Bench::kFs, points);
    for (auto _ : state) {
        for (const double omega : omegas) {
            benchmark::DoNotOptimize(std::abs(Reference::dtft(Bench::samples(), Bench::kSamples, omega)));
        }
    }
}

void pointsAndThreads(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"points", "threads"});
    for (const int points : {1000, 8000}) {
        b->Args({points, 1});
        if (Bench::usableThreads() > 1) b->Args({points, Bench::usableThreads()});
    }
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_ContinuousSpectrum)->Apply(pointsAndThreads);
BENCHMARK(BM_ContinuousSpectrumWithHann)->Apply(pointsAndThreads);
BENCHMARK(BM_ContinuousSpectrumStraightSum)->ArgName("points")->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

namespace {

std::string millis(double seconds)
{
    if (seconds <= 0.0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds * 1e3);
    return text;
}

void printContinuousSpectrumSummary(const Bench::Seconds& seconds)
{
    const int threads = Bench::usableThreads();
    std::printf("\nThe continuous spectrum |X(e^jw)|, N = 1001, 1001 terms, over the 1000 bars (ms)\n\n");
    std::printf("| Points | Threads | Plain curve | Plain and Hann | Target (plain and Hann) |\n"
                "|---:|---:|---:|---:|---:|\n");
    for (const int points : {1000, 8000}) {
        for (const int t : {1, threads}) {
            const std::string arg = "/points:" + std::to_string(points) + "/threads:" + std::to_string(t);
            std::printf("| %d | %d | %s | %s | %s |\n", points, t, millis(seconds("BM_ContinuousSpectrum" + arg)).c_str(),
                        millis(seconds("BM_ContinuousSpectrumWithHann" + arg)).c_str(), t == 2 ? "<= 4" : "");
            if (threads == 1) break;
        }
    }
    std::printf("\nThe straight double sum (a cosine and a sine a sample), 1000 points, 1 thread: %s ms\n",
                millis(seconds("BM_ContinuousSpectrumStraightSum/points:1000")).c_str());
}

const bool registered = Bench::addSummaryPart({45, printContinuousSpectrumSummary});

}  // namespace
