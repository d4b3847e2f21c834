// The continuous spectrum |X(e^jω)| against the program's own transform at the bins (which it must
// pass through to within that transform's single-precision rounding), against the straight double
// sum everywhere (to within its own rounding bound), and its repetitions every fs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis_run.h"
#include "analysis/continuous_spectrum.h"
#include "analysis/dft_math.h"
#include "analysis/window_functions.h"
#include "support/number_settings_fixture.h"
#include "support/parallel_fixture.h"
#include "support/reference_math.h"
#include "support/sample_fixture.h"
#include "support/tone_fixture.h"

namespace {

struct Signal {
    std::string name;
    Sequence x{};
    int n = 0;
    double fs = 1.0;
};

// Every value of [-10, 10] alike: a spectrum spread over all bins, with no symmetry to hide behind.
Signal randomSignal(int n)
{
    std::mt19937 engine(20250117);
    Signal s{"random, N = " + std::to_string(n), {}, n, 3.0};
    for (int i = 0; i < n; ++i) {
        s.x[static_cast<std::size_t>(i)] = (static_cast<int>(engine() % 20001) - 10000) / 1000.0;
    }
    return s;
}

Signal sampleSignal(std::int16_t index)
{
    const Sample::Example loaded = fixtures::loadedSample(index);
    const auto run =
        Analysis::runAnalysis(loaded.terms, loaded.noOfSample, loaded.samplingFrequency, fixtures::english());
    EXPECT_TRUE(run);
    return {"Sample" + std::to_string(index), run->sampleArray, run->noOfSample, run->samplingFrequency};
}

std::vector<Signal> signals()
{
    std::vector<Signal> all;
    for (std::int16_t index = 1; index <= 4; ++index) all.push_back(sampleSignal(index));
    all.push_back(randomSignal(1));
    all.push_back(randomSignal(64));
    all.push_back(randomSignal(kCapacity));
    return all;
}

double largest(const Sequence& f, int n)
{
    double peak = 0.0;
    for (int k = 0; k < n; ++k) peak = std::max(peak, f[static_cast<std::size_t>(k)]);
    return peak;
}

// The program's transform sums in float: each of its N steps rounds to 2^-24 of a sum that stays
// below about the peak, so it and the double transform part by at most a few N·2^-24 of the peak.
double floatTolerance(int n, double peak)
{
    return 4.0 * n * 0x1p-24 * peak;
}

TEST(ContinuousSpectrum, PassesThroughEveryBarsTopAndItsRepetitions)
{
    for (const Signal& s : signals()) {
        const auto f = DFTMath::calculateDFT(s.x, static_cast<std::int16_t>(s.n)).value();
        const double peak = largest(f, s.n);
        // Bars 0..1000 of the plot, at their frequencies k·fs/N: past N the repetitions.
        const int bars = kCapacity;
        const double last = (bars - 1) * s.fs / s.n;
        const auto curve = ContinuousSpectrum::magnitudesOver(s.x, s.n, 0.0, last, s.fs, bars);
        ASSERT_EQ(curve.size(), static_cast<std::size_t>(bars)) << s.name;
        for (int k = 0; k < bars; ++k) {
            ASSERT_NEAR(curve[static_cast<std::size_t>(k)], f[static_cast<std::size_t>(k)],
                        floatTolerance(s.n, peak))
                << s.name << ", bar " << k;
        }
    }
}

TEST(ContinuousSpectrum, IsTheStraightDoubleSumToWithinItsRoundingBound)
{
    for (const Signal& s : signals()) {
        std::vector<double> omegas;
        for (int i = 0; i <= 200; ++i) omegas.push_back(-std::numbers::pi + i * (2.0 * std::numbers::pi / 200.0));
        omegas.push_back(1e-9);
        omegas.push_back(2.0 * std::numbers::pi * 0.5 / s.n);  // halfway between bins 0 and 1
        const auto values = ContinuousSpectrum::valuesAt(s.x, s.n, omegas);
        const double bound = ContinuousSpectrum::roundingBound(s.x, s.n);
        ASSERT_EQ(values.size(), omegas.size());
        for (std::size_t i = 0; i < omegas.size(); ++i) {
            const auto expected = Reference::dtft(s.x, s.n, omegas[i]);
            // The straight sum has a rounding of its own of the same kind.
            EXPECT_LE(std::abs(values[i] - expected), 2.0 * bound) << s.name << ", ω = " << omegas[i];
        }
        // The bound against the program's float rounding: a million times and more below it.
        const auto f = DFTMath::calculateDFT(s.x, static_cast<std::int16_t>(s.n)).value();
        EXPECT_LT(bound, 1e-6 * floatTolerance(s.n, largest(f, s.n))) << s.name;
    }
}

// Horner's rule as a plain loop, one point at a time: the values must have these bits whatever
// the vector width the processor gives the evaluation, and whatever the threads.
std::complex<double> plainHorner(const Sequence& x, int n, double omega)
{
    const double zRe = std::cos(omega);
    const double zIm = -std::sin(omega);
    double re = 0.0;
    double im = 0.0;
    for (int i = n - 1; i >= 0; --i) {
        const double nextRe = re * zRe - im * zIm + x[static_cast<std::size_t>(i)];
        im = re * zIm + im * zRe;
        re = nextRe;
    }
    return {re, im};
}

TEST(ContinuousSpectrum, HasTheSameBitsOnEveryVectorWidthAndThreadCount)
{
    const Signal s = randomSignal(kCapacity);
    // 8000 points: enough blocks for every thread, and a last group of lanes only partly used.
    const auto omegas = ContinuousSpectrum::omegasOver(0.0, 1.37, s.fs, 8003);
    std::vector<std::complex<double>> expected;
    for (const double omega : omegas) expected.push_back(plainHorner(s.x, s.n, omega));
    for (const int threads : fixtures::threadCounts()) {
        Analysis::WorkerPool pool(threads);
        const auto values = ContinuousSpectrum::valuesAt(s.x, s.n, omegas, pool);
        ASSERT_EQ(values.size(), expected.size());
        EXPECT_EQ(std::memcmp(values.data(), expected.data(), values.size() * sizeof values[0]), 0)
            << threads << " threads";
    }
}

TEST(ContinuousSpectrum, SpreadsItsPointsOverTheRangeWithBothEnds)
{
    struct Case {
        double from, to, fs;
        int points;
        std::vector<double> cycles;  // the expected ω / 2π
    };
    const Case cases[] = {
        {0.0, 1.0, 4.0, 5, {0.0, 0.0625, 0.125, 0.1875, 0.25}},
        {0.5, 0.5, 2.0, 1, {0.25}},
        // Whole turns of f/fs are taken off: 5 Hz at fs = 4 is 1.25 turns, the same as 0.25.
        {5.0, 7.0, 4.0, 3, {0.25, -0.5, -0.25}},
        {1.0, -1.0, -4.0, 3, {-0.25, 0.0, 0.25}},
        {0.0, 1.0, 0.0, 5, {}},
        {0.0, INFINITY, 1.0, 5, {}},
        {0.0, 1.0, 1.0, 0, {}},
    };
    for (const Case& c : cases) {
        const auto omegas = ContinuousSpectrum::omegasOver(c.from, c.to, c.fs, c.points);
        ASSERT_EQ(omegas.size(), c.cycles.size()) << c.from << " to " << c.to;
        for (std::size_t i = 0; i < omegas.size(); ++i) {
            EXPECT_NEAR(omegas[i], 2.0 * std::numbers::pi * c.cycles[i], 1e-15) << c.from << " to " << c.to;
        }
    }
    // A frequency and its repetitions m·fs away give one value, to the bit where f/fs is exact.
    const Signal s = randomSignal(100);
    const auto repeated = ContinuousSpectrum::magnitudesOver(s.x, s.n, 0.75, 0.75 + 6.0 * s.fs, s.fs, 7);
    for (const double value : repeated) EXPECT_EQ(value, repeated.front());
}

TEST(ContinuousSpectrum, WindowedSamplesGiveTheWindowedSpectrumAtTheBins)
{
    const Signal s = sampleSignal(2);
    for (const WindowFunctions::WindowFunction kind : {WindowFunctions::WindowFunction::none, WindowFunctions::WindowFunction::hann, WindowFunctions::WindowFunction::hamming,
                                     WindowFunctions::WindowFunction::blackman}) {
        const auto windowed = WindowFunctions::windowed(kind, s.x, s.n);
        const auto weighted = ContinuousSpectrum::windowedSamples(kind, s.x, s.n);
        ASSERT_TRUE(windowed && weighted) << WindowFunctions::nameOf(kind);
        std::vector<double> bins;
        for (int k = 0; k < s.n; ++k) bins.push_back(2.0 * std::numbers::pi * k / s.n);
        const auto curve = ContinuousSpectrum::magnitudesAt(*weighted, s.n, bins);
        const double peak = largest(windowed->magnitudes, s.n);
        for (int k = 0; k < s.n; ++k) {
            EXPECT_NEAR(curve[static_cast<std::size_t>(k)], windowed->magnitudes[static_cast<std::size_t>(k)],
                        floatTolerance(s.n, peak))
                << WindowFunctions::nameOf(kind) << ", bin " << k;
        }
    }
    // Hann and Blackman weigh the one sample of N = 1 by 0: no spectrum, as the windowed one.
    EXPECT_FALSE(ContinuousSpectrum::windowedSamples(WindowFunctions::WindowFunction::hann, s.x, 1));
    EXPECT_TRUE(ContinuousSpectrum::windowedSamples(WindowFunctions::WindowFunction::hamming, s.x, 1));
    EXPECT_FALSE(ContinuousSpectrum::windowedSamples(WindowFunctions::WindowFunction::hann, s.x, 0));
}

TEST(ContinuousSpectrum, WindowTermsAreTheWindowsCosinesOverItsGain)
{
    struct Case {
        WindowFunctions::WindowFunction kind;
        std::array<double, 5> terms;  // c[-2..2]
    };
    const Case cases[] = {
        {WindowFunctions::WindowFunction::none, {0, 0, 1, 0, 0}},
        {WindowFunctions::WindowFunction::hann, {0, -0.5, 1, -0.5, 0}},
        {WindowFunctions::WindowFunction::hamming, {0, -0.23 / 0.54, 1, -0.23 / 0.54, 0}},
        {WindowFunctions::WindowFunction::blackman, {0.04 / 0.42, -0.25 / 0.42, 1, -0.25 / 0.42, 0.04 / 0.42}},
    };
    for (const Case& c : cases) {
        for (const int n : {5, 64, 1001}) {
            const auto terms = ContinuousSpectrum::windowTerms(c.kind, n);
            ASSERT_TRUE(terms) << WindowFunctions::nameOf(c.kind) << ", N = " << n;
            for (std::size_t m = 0; m < 5; ++m) {
                EXPECT_NEAR((*terms)[m].real(), c.terms[m], 1e-13) << WindowFunctions::nameOf(c.kind) << ", N = " << n;
                EXPECT_NEAR((*terms)[m].imag(), 0.0, 1e-13);
            }
        }
        // Below five samples the terms fold onto each other.
        EXPECT_FALSE(ContinuousSpectrum::windowTerms(c.kind, 4));
    }
    EXPECT_FALSE(ContinuousSpectrum::windowTerms(WindowFunctions::WindowFunction::hann, 0));
}

TEST(ContinuousSpectrum, ZeroPaddingSamplesTheSameSpectrumMoreDensely)
{
    for (const Signal& s : {sampleSignal(4), randomSignal(kCapacity), randomSignal(7)}) {
        const auto f = DFTMath::calculateDFT(s.x, static_cast<std::int16_t>(s.n)).value();
        const double bound = ContinuousSpectrum::roundingBound(s.x, s.n);
        for (const int m : {1, 3, 64}) {
            const auto padded = ContinuousSpectrum::zeroPadded(s.x, s.n, m);
            const long length = static_cast<long>(m) * s.n;
            ASSERT_EQ(padded.size(), static_cast<std::size_t>(length)) << s.name << ", M = " << m;
            // Every M-th value is a bin of the N-point transform.
            for (int k = 0; k < s.n; ++k) {
                ASSERT_NEAR(std::abs(padded[static_cast<std::size_t>(k) * m]), f[static_cast<std::size_t>(k)],
                            floatTolerance(s.n, largest(f, s.n)))
                    << s.name << ", M = " << m << ", bin " << k;
            }
            // Each against the straight sum, a few hundred of them at M = 64.
            const long every = std::max(1L, length / 500);
            for (long j = 0; j < length; j += every) {
                const auto expected = Reference::dtftAtTurn(s.x, s.n, j, length);
                ASSERT_LE(std::abs(padded[static_cast<std::size_t>(j)] - expected), 2.0 * bound)
                    << s.name << ", M = " << m << ", j = " << j;
            }
        }
    }
    const Signal s = randomSignal(10);
    EXPECT_TRUE(ContinuousSpectrum::zeroPadded(s.x, s.n, 0).empty());
    EXPECT_TRUE(ContinuousSpectrum::zeroPadded(s.x, s.n, 65).empty());
    EXPECT_TRUE(ContinuousSpectrum::zeroPadded(s.x, 0, 4).empty());
}

TEST(ContinuousSpectrum, WhatIsZeroLiesBelowTheRoundingBoundAndWhatIsNotAbove)
{
    // A cosine at bin 5 of N = 1000, padded 4 times: exactly 0 at the other bins of the N-point
    // transform, sidelobes between them falling only as 1/distance.
    constexpr int n = 1000;
    const Sequence x = fixtures::tone(3.0, 5, n);
    const auto padded = ContinuousSpectrum::zeroPadded(x, n, 4);
    const double bound = ContinuousSpectrum::roundingBound(x, n);
    for (int k = 0; k < n; ++k) {
        const double at = std::abs(padded[static_cast<std::size_t>(4 * k)]);
        if (k == 5 || k == n - 5) {
            EXPECT_NEAR(at, 1500.0, bound);
        } else {
            EXPECT_LE(at, bound) << "bin " << k;
        }
        EXPECT_GT(std::abs(padded[static_cast<std::size_t>(4 * k + 2)]), 1000.0 * bound) << "between " << k;
    }
}

}  // namespace
