// The continuous spectrum beneath the bars at N = 1001 with 1001 terms: |X(e^jω)| at 1000 and 8000
// frequencies evenly over the 1000 bars of the plot (a point a pixel column, and eight a bin), alone
// and with the Hann samples' own after it, on 1 thread and on all, against the straight double sum
// on one thread; and the lines a repaint draws (ContinuousCurve::lines, where the Hann line comes
// from the same values), over the whole plot and zoomed to 40 bars, at fs = 30 (bars a pixel
// apart). Prints a summary of its own.
#include <cmath>
#include <cstdio>
#include <string>

#include "analysis/continuous_spectrum.h"
#include "analysis/dft_math.h"
#include "bench.h"
#include "numbers/number_text.h"
#include "plot/continuous_curve.h"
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

// The plain curve and the Hann samples' own, evaluated one after the other.
void BM_ContinuousSpectrumWithHann(benchmark::State& state)
{
    Analysis::WorkerPool pool(static_cast<int>(state.range(1)));
    const int points = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const auto weighted = ContinuousSpectrum::windowedSamples(WindowFunctions::WindowFunction::hann, Bench::samples(), Bench::kSamples);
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

// The spectrum of the full table as the window plots it at fs = 30, on the inner area of a plot at
// 96 dots per inch (15 twips a pixel).
constexpr double kPixelTwips = 15.0;

const PlotDescription::Description& spreadPlot()
{
    static const PlotDescription::Description plot = [] {
        const auto f = DFTMath::calculateDFT(Bench::samples(), Bench::kSamples).value();
        return PlotDescription::describe(PlotDescription::Mode::frequency, f, 1000, Bench::kSamples, 30.0,
                                         NumberText::englishUnitedStates(), 14956.0f, 6076.0f)
            .value();
    }();
    return plot;
}

// range(0): 0 the whole plot, else zoomed to that many bars; range(1) threads; range(2) 1 with the Hann line.
void BM_ContinuousCurve(benchmark::State& state)
{
    Analysis::WorkerPool pool(static_cast<int>(state.range(1)));
    const auto& plot = spreadPlot();
    const PlotZoom::Frame frame = PlotZoom::frameOf(plot);
    const double bars = static_cast<double>(state.range(0));
    const PlotZoom::View view = bars == 0 ? PlotZoom::whole(frame)
                                          : PlotZoom::View{3000.0, 3000.0 + bars * std::abs(plot.layout.step)};
    const WindowFunctions::WindowFunction window = state.range(2) != 0 ? WindowFunctions::WindowFunction::hann : WindowFunctions::WindowFunction::none;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ContinuousCurve::lines(plot, frame, view, Bench::samples(), Bench::kSamples, window,
                                                        ContinuousCurve::Level::decibels, 1.0, kPixelTwips, pool));
    }
}

void curveArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"bars", "threads", "hann"});
    for (const int bars : {0, 40}) {
        for (const int hann : {0, 1}) {
            b->Args({bars, 1, hann});
            if (Bench::usableThreads() > 1) b->Args({bars, Bench::usableThreads(), hann});
        }
    }
    b->UseRealTime()->Unit(benchmark::kMillisecond);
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
BENCHMARK(BM_ContinuousCurve)->Apply(curveArgs);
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
    std::printf("| Points | Threads | Plain | Plain, then the Hann samples' own |\n"
                "|---:|---:|---:|---:|\n");
    for (const int points : {1000, 8000}) {
        for (const int t : {1, threads}) {
            const std::string arg = "/points:" + std::to_string(points) + "/threads:" + std::to_string(t);
            std::printf("| %d | %d | %s | %s |\n", points, t, millis(seconds("BM_ContinuousSpectrum" + arg)).c_str(),
                        millis(seconds("BM_ContinuousSpectrumWithHann" + arg)).c_str());
            if (threads == 1) break;
        }
    }
    std::printf("\nThe straight double sum (a cosine and a sine a sample), 1000 points, 1 thread: %s ms\n",
                millis(seconds("BM_ContinuousSpectrumStraightSum/points:1000")).c_str());
    std::printf("\nThe line a repaint draws (fs = 30, in dB), N = 1001, 1001 terms (ms)\n\n");
    std::printf("| View | Threads | Plain line | Plain and Hann lines | Target |\n"
                "|---|---:|---:|---:|---:|\n");
    for (const int bars : {0, 40}) {
        for (const int t : {1, threads}) {
            const std::string arg = "/bars:" + std::to_string(bars) + "/threads:" + std::to_string(t);
            std::printf("| %s | %d | %s | %s | %s |\n", bars == 0 ? "whole plot" : "zoomed to 40 bars", t,
                        millis(seconds("BM_ContinuousCurve" + arg + "/hann:0")).c_str(),
                        millis(seconds("BM_ContinuousCurve" + arg + "/hann:1")).c_str(), t == 2 ? "<= 4" : "");
            if (threads == 1) break;
        }
    }
}

const bool registered = Bench::addSummaryPart({45, printContinuousSpectrumSummary});

}  // namespace
