// The analysis of a command whose samples have the bits of the last one (the kept transform taken
// outright) against the first at its N, at N = 1001 with 1001 terms, through the analysis cache as
// the window runs it. The repaints and the window switch of the spectrum views are in plot_bench.
#include <cstdio>
#include <string>

#include "analysis/analysis_cache.h"
#include "analysis/analysis_run.h"
#include "analysis/window_functions.h"
#include "bench.h"
#include "numbers/number_text.h"

namespace {

void analyse(Analysis::AnalysisCache& cache, const char* noOfSample)
{
    benchmark::DoNotOptimize(Analysis::runAnalysis(Bench::fullTable(), noOfSample, Bench::kFsText,
                                                   NumberText::englishUnitedStates(), &cache));
}

// The same samples again: Time Domain after Frequency Domain, or a command repeated.
void BM_AnalysisRepeated(benchmark::State& state)
{
    Analysis::AnalysisCache cache(static_cast<int>(state.range(0)));
    analyse(cache, "1001");
    for (auto _ : state) {
        analyse(cache, "1001");
    }
}

// N alternating between 1000 and 1001: the factors are computed afresh and the sums formed again.
void BM_AnalysisFirstAtN(benchmark::State& state)
{
    Analysis::AnalysisCache cache(static_cast<int>(state.range(0)));
    bool full = false;
    for (auto _ : state) {
        cache.forgetKeptTransforms();
        analyse(cache, full ? "1001" : "1000");
        full = !full;
    }
}

// The Hann spectrum of new samples through the cache's factors at N = 1001: the work of a switch
// to the Hann outline.
void BM_HannSpectrum(benchmark::State& state)
{
    Analysis::AnalysisCache cache(static_cast<int>(state.range(0)));
    analyse(cache, "1001");
    for (auto _ : state) {
        cache.forgetKeptTransforms();
        benchmark::DoNotOptimize(WindowFunctions::windowed(WindowFunctions::WindowFunction::hann, Bench::samples(),
                                                           Bench::kSamples, &cache));
    }
}

void threadArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("threads")->Arg(1);
    if (Bench::usableThreads() > 1) b->Arg(Bench::usableThreads());
    b->UseRealTime()->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_AnalysisRepeated)->Apply(threadArgs);
BENCHMARK(BM_AnalysisFirstAtN)->Apply(threadArgs);
BENCHMARK(BM_HannSpectrum)->Apply(threadArgs);

namespace {

void printSpectrumAnalysisSummary(const Bench::Seconds& seconds)
{
    const int threads = Bench::usableThreads();
    std::printf("\nThe kept transform, N = 1001, 1001 terms, fs = 1000 (analysis only, us)\n\n");
    std::printf("| Threads | First at its N | Same samples again | Again / first (target <= 0.1) |\n"
                "|---|---:|---:|---:|\n");
    for (const int t : {1, threads}) {
        const std::string arg = "/threads:" + std::to_string(t);
        const double first = seconds("BM_AnalysisFirstAtN" + arg);
        const double again = seconds("BM_AnalysisRepeated" + arg);
        std::printf("| %d | %s | %s | %.4f |\n", t, Bench::micros(first).c_str(), Bench::micros(again).c_str(),
                    first > 0 ? again / first : 0.0);
        if (threads == 1) break;
    }
}

const bool registered = Bench::addSummaryPart({40, printSpectrumAnalysisSummary});

}  // namespace
