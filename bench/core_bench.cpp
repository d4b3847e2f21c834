// The transform and the sampler, each next to the plain single-threaded loops of the same
// arithmetic.
#include "analysis/dft_math.h"
#include "analysis/sampling_math.h"
#include "bench.h"
#include "reference_math.h"

namespace {

void BM_CalculateDFT(benchmark::State& state)
{
    const auto n = static_cast<std::int16_t>(state.range(0));
    const Sequence& x = Bench::samples();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DFTMath::calculateDFT(x, n));
    }
    Bench::recordPeakMemory(state);
}

void BM_ReferenceDFT(benchmark::State& state)
{
    const auto n = static_cast<std::int16_t>(state.range(0));
    const Sequence& x = Bench::samples();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Reference::calculateDFT(x, n));
    }
    Bench::recordPeakMemory(state);
}

const MainState& tableOf(std::int64_t terms)
{
    return terms == 3 ? Bench::threeTerms() : Bench::fullTable();
}

void BM_SampleInput(benchmark::State& state)
{
    const MainState& table = tableOf(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            SamplingMath::sampleInput(table.inputArray, table.inputTerm, Bench::kSamples, Bench::kFs));
    }
    Bench::recordPeakMemory(state);
}

void BM_ReferenceSampleInput(benchmark::State& state)
{
    const MainState& table = tableOf(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Reference::sampleInput(table.inputArray, table.inputTerm, Bench::kSamples, Bench::kFs));
    }
    Bench::recordPeakMemory(state);
}

}  // namespace

BENCHMARK(BM_CalculateDFT)->ArgName("N")->Arg(10)->Arg(100)->Arg(1001)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceDFT)->ArgName("N")->Arg(10)->Arg(100)->Arg(1001)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleInput)->ArgName("terms")->Arg(3)->Arg(1001)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceSampleInput)->ArgName("terms")->Arg(3)->Arg(1001)->UseRealTime()->Unit(benchmark::kMicrosecond);
