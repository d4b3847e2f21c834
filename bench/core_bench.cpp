// The transform and the sampler, each next to the plain single-threaded loops of the same
// arithmetic.
#include <algorithm>
#include <cstdio>
#include <thread>

#include "analysis/dft_math.h"
#include "analysis/worker_pool.h"
#include "analysis/sampling_math.h"
#include "bench.h"
#include "support/reference_math.h"

namespace {

// The same 1001-sample sequence is passed for each N, and only the count n changes. It is fetched
// before the loop, so building it on first use is not timed.
void BM_CalculateDFT(benchmark::State& state)
{
    const auto n = static_cast<std::int16_t>(state.range(0));
    const Sequence& x = Bench::samples();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DFTMath::calculateDFT(x, n));
    }
    // The peak covers the whole process, so this counter includes what earlier benchmarks held and
    // can only stay level or grow from run to run.
    Bench::recordPeakMemory(state);
}

// The same beside another process's work: one thread that never sleeps.
void BM_CalculateDFTBusy(benchmark::State& state)
{
    // Must stay alive across the call below: its destructor stops and joins the spinning thread.
    const Bench::BusyThread other;
    BM_CalculateDFT(state);
}

// Takes the same input and the same values of N as BM_CalculateDFT, so that the summary can divide
// one time by the other.
void BM_ReferenceDFT(benchmark::State& state)
{
    const auto n = static_cast<std::int16_t>(state.range(0));
    const Sequence& x = Bench::samples();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Reference::calculateDFT(x, n));
    }
    Bench::recordPeakMemory(state);
}

// Only 3 selects the short table; any other argument gives the full one, so a new argument such as
// 500 would be reported under that name but measure the full table.
const Terms::TermList& tableOf(std::int64_t terms)
{
    return terms == 3 ? Bench::threeTerms() : Bench::fullTable();
}

// The number of samples is fixed at kSamples; the argument picks the table alone.
void BM_SampleInput(benchmark::State& state)
{
    const Terms::TermList& table = tableOf(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(SamplingMath::sampleInput(table, Bench::kSamples, Bench::kFs));
    }
    Bench::recordPeakMemory(state);
}

void BM_SampleInputBusy(benchmark::State& state)
{
    const Bench::BusyThread other;
    BM_SampleInput(state);
}

void BM_ReferenceSampleInput(benchmark::State& state)
{
    const Terms::TermList& table = tableOf(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Reference::sampleInput(table, Bench::kSamples, Bench::kFs));
    }
    Bench::recordPeakMemory(state);
}

}  // namespace

// Wall time is what counts here, since work handed to other threads would not show in the CPU time
// of the calling one. The argument names become part of the benchmark names, such as
// BM_CalculateDFT/N:1001, which the summaries look up letter for letter.
BENCHMARK(BM_CalculateDFT)->ArgName("N")->Arg(10)->Arg(100)->Arg(1001)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceDFT)->ArgName("N")->Arg(10)->Arg(100)->Arg(1001)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleInput)->ArgName("terms")->Arg(3)->Arg(1001)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalculateDFTBusy)->ArgName("N")->Arg(1001)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleInputBusy)->ArgName("terms")->Arg(1001)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceSampleInput)->ArgName("terms")->Arg(3)->Arg(1001)->UseRealTime()->Unit(benchmark::kMicrosecond);

namespace {

void printCoreSummary(const Bench::Seconds& seconds)
{
    const int threads = Bench::usableThreads();
    // hardware_concurrency may return 0 when the count cannot be told, and it can differ from the
    // threads this process may use.
    std::printf("\nSummary: wall time per call, reference = plain single-threaded loops; T = %d usable hardware "
                "threads (of %u), the shared pool %d threads\n\n",
                threads, std::thread::hardware_concurrency(), Analysis::WorkerPool::shared().threads());
    std::printf("| Benchmark | Reference (us) | Project (us) | Reference / project |\n");
    std::printf("|---|---:|---:|---:|\n");
    struct Pair {
        const char* label;
        const char* reference;
        const char* project;
    };
    // The last two rows set the project's run beside a busy thread against the reference's
    // undisturbed run, so their ratio shows how much of the gain is left when a core is shared.
    const Pair pairs[] = {
        {"calculateDFT, N = 10", "BM_ReferenceDFT/N:10", "BM_CalculateDFT/N:10"},
        {"calculateDFT, N = 100", "BM_ReferenceDFT/N:100", "BM_CalculateDFT/N:100"},
        {"calculateDFT, N = 1001", "BM_ReferenceDFT/N:1001", "BM_CalculateDFT/N:1001"},
        {"sampleInput, 3 terms, N = 1001", "BM_ReferenceSampleInput/terms:3", "BM_SampleInput/terms:3"},
        {"sampleInput, 1001 terms, N = 1001", "BM_ReferenceSampleInput/terms:1001", "BM_SampleInput/terms:1001"},
        {"calculateDFT, N = 1001, beside a busy thread", "BM_ReferenceDFT/N:1001", "BM_CalculateDFTBusy/N:1001"},
        {"sampleInput, 1001 terms, beside a busy thread", "BM_ReferenceSampleInput/terms:1001",
         "BM_SampleInputBusy/terms:1001"},
    };
    for (const Pair& p : pairs) {
        // A benchmark that did not run gives 0, which prints as "-" both for its time and for the
        // ratio.
        const double reference = seconds(p.reference);
        const double project = seconds(p.project);
        std::printf("| %s | %s | %s | %s |\n", p.label, Bench::micros(reference).c_str(),
                    Bench::micros(project).c_str(), Bench::ratio(reference, project).c_str());
    }
    std::printf("\nTarget: transform at N = 1001 %s x faster than the reference (at least 0.6 x min(T, 8) = %.1f)\n",
                Bench::ratio(seconds("BM_ReferenceDFT/N:1001"), seconds("BM_CalculateDFT/N:1001")).c_str(),
                0.6 * std::min(threads, Analysis::WorkerPool::kMaxThreads));
}

// The lowest key of the parts registered with 10, 30, 45 and 50, so this table prints ahead of
// those.
const bool registered = Bench::addSummaryPart({10, printCoreSummary});

}  // namespace
