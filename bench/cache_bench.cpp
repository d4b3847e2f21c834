// The sampler's cache after Add (one new column on 1000 kept ones), next to resampling every term,
// and the summary of the analysis cache's figures.
#include <cstdio>
#include <string>

#include "analysis/analysis_cache.h"
#include "bench.h"

namespace {

// The process's peak once the window's commands and its cache have run, before the benchmarks of
// other parts (the plot's views, the continuous spectrum, a graded class) add what they hold.
double windowPeakMiB = 0.0;

// Each iteration makes two calls on the window's cache: the first, untimed, samples the table
// without its last term, and the second, timed, samples the whole table. The timed call thus finds
// every column but one already kept.
void BM_AddTermSampling(benchmark::State& state)
{
    const Terms::TermSpan table = Bench::fullTable();
    Analysis::AnalysisCache& cache = Bench::windowCache();
    cache.setThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Without this step the cache would still hold the full table from the iteration before,
        // and the timed call would measure a plain repeat instead of an added term.
        benchmark::DoNotOptimize(cache.sampleInput(table.first(kCapacity - 1), Bench::kSamples, Bench::kFs));
        state.ResumeTiming();
        benchmark::DoNotOptimize(cache.sampleInput(table, Bench::kSamples, Bench::kFs));
    }
    // The cache belongs to the window and outlives this run, so the thread count set above is put
    // back for whatever uses it next.
    cache.setThreads(Bench::usableThreads());
    Bench::recordPeakMemory(state);
    // The peak never falls, so it has to be read here, before later benchmarks raise it. It stays
    // 0.0 if this benchmark is filtered out.
    windowPeakMiB = Bench::peakMemoryMiB();
}

void threadArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("threads")->Arg(1);
    // With one usable thread this would register the same case twice.
    if (Bench::usableThreads() > 1) b->Arg(Bench::usableThreads());
    // Each iteration first takes the table back to 1000 terms, untimed but not free.
    b->Iterations(400)->UseRealTime()->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_AddTermSampling)->Apply(threadArgs);

namespace {

void line(const char* what, const std::string& value, const char* target)
{
    std::printf("| %s | %s | %s |\n", what, value.c_str(), target);
}

void printCacheSummary(const Bench::Seconds& seconds)
{
    const int threads = Bench::usableThreads();
    // Completes a benchmark's name for the lookup: with 4 usable threads,
    // BM_AddTermSampling/threads:4. The fixed iteration count and the real_time ending are dealt
    // with by the reporter.
    const std::string all = "/threads:" + std::to_string(threads);
    const double repeated = seconds("BM_FrequencyDomainCommand" + all);
    const double first = seconds("BM_FirstFrequencyDomainCommand" + all);
    const double uncached = seconds("BM_UncachedFrequencyDomainCommand" + all);
    const double added = seconds("BM_AddTermSampling" + all);
    // This figure comes from another benchmark file; if a filter leaves it out it is 0, and the
    // cells that need it print "-".
    const double resampled = seconds("BM_SampleInput/terms:1001");
    std::printf("\nAnalysis cache, N = 1001, 1001 terms, fs = 1000, %d threads (all times in us)\n\n", threads);
    std::printf("| Command | 1 thread | %d threads | 1 thread, busy core | %d threads, busy core |\n", threads,
                threads);
    std::printf("|---|---:|---:|---:|---:|\n");
    const char* names[][2] = {{"Frequency Domain, repeated", "BM_FrequencyDomainCommand"},
                              {"Frequency Domain, first at its N", "BM_FirstFrequencyDomainCommand"},
                              {"Frequency Domain, uncached (today's path)", "BM_UncachedFrequencyDomainCommand"}};
    for (const auto& [label, name] : names) {
        const std::string n = name;
        std::printf("| %s | %s | %s | %s | %s |\n", label, Bench::micros(seconds(n + "/threads:1")).c_str(),
                    Bench::micros(seconds(n + all)).c_str(), Bench::micros(seconds(n + "Busy/threads:1")).c_str(),
                    Bench::micros(seconds(n + "Busy" + all)).c_str());
    }
    std::printf("| Add to 1000 terms, then sample | %s | %s | | |\n",
                Bench::micros(seconds("BM_AddTermSampling/threads:1")).c_str(), Bench::micros(added).c_str());
    std::printf("| Resample all 1001 terms (today's sampler) | | %s | | |\n", Bench::micros(resampled).c_str());

    std::printf("\n| Target, %d threads | Measured | Target |\n|---|---:|---:|\n", threads);
    // Here the slower time is the numerator, so higher is better: 400 us over 80 us gives 5.00,
    // which meets "at least 4". The first-command row below is the other way round: 80 us over 100
    // us gives 0.80, within "at most 0.85".
    line("Repeated command, times faster than the first at its N", Bench::ratio(first, repeated), "at least 4");
    line("Add, then sample: times faster than resampling all terms", Bench::ratio(resampled, added), "at least 10");
    line("First command at a new N / today's path", Bench::ratio(first, uncached), "at most 0.85");
    for (const char* name : {"BM_FrequencyDomainCommand", "BM_FirstFrequencyDomainCommand"}) {
        const std::string n = name;
        const std::string label = std::string(n == "BM_FrequencyDomainCommand" ? "Repeated" : "First") +
                                  " command beside a busy thread / on one thread beside it";
        // Both times are taken beside the busy thread, so a figure above 1 means that using all
        // threads was slower than staying on one.
        line(label.c_str(), Bench::ratio(seconds(n + "Busy" + all), seconds(n + "Busy/threads:1")), "at most 1");
    }
    std::printf("| Peak memory of the process after the window's commands (MiB) | %.1f | at most 64 |\n", windowPeakMiB);
}

// Initialising this constant is what registers the part, before main prints the summary; key 30
// places it after the part with key 10.
const bool registered = Bench::addSummaryPart({30, printCacheSummary});

}  // namespace
