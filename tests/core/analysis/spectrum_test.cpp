// Phase, decibels and windows from the transform's kept sums, against values worked out by hand:
// a tone at bin k of amplitude A has |X[k]| = A·N/2, phase 0° for a cosine and -90° for a sine
// (X[k] = Σ x·e^(-jθ)), the opposite at the mirror; a periodic window's coherent gain is its
// constant term (0.5, 0.54, 0.42).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

#include "analysis/analysis_cache.h"
#include "analysis/dft_math.h"
#include "analysis/spectrum.h"
#include "analysis/window_functions.h"
#include "support/number_settings_fixture.h"
#include "results/spectrum_columns.h"

namespace {

using WindowFunctions::nameOf;
using WindowFunctions::WindowFunction;

// amplitude·cos(2π·cycles·n/N + shift) for n < N.
Sequence tone(double amplitude, double cycles, int n, double shift = 0.0)
{
    Sequence x{};
    for (int i = 0; i < n; ++i) {
        x[static_cast<std::size_t>(i)] = amplitude * std::cos(2.0 * std::numbers::pi * cycles * i / n + shift);
    }
    return x;
}

Spectrum::Parts transformed(const Sequence& x, int n)
{
    Spectrum::Parts parts;
    parts.noOfSample = n;
    parts.magnitudes = DFTMath::calculateDFT(x, static_cast<std::int16_t>(n), &parts.sums).value();
    return parts;
}

double phaseOf(const Spectrum::Parts& parts, int k)
{
    const auto phase = Spectrum::phaseAt(parts, k, Spectrum::peakOf(parts));
    EXPECT_TRUE(phase.has_value()) << "bin " << k;
    return phase.value_or(1000.0);
}

TEST(SpectrumPhase, CosineAndSineAtTheirBinAndTheirMirrors)
{
    constexpr int n = 16;
    const Spectrum::Parts cosine = transformed(tone(3.0, 2, n), n);
    const Spectrum::Parts sine = transformed(tone(3.0, 2, n, -std::numbers::pi / 2), n);
    EXPECT_NEAR(cosine.magnitudes[2], 24.0, 1e-5);
    EXPECT_NEAR(sine.magnitudes[2], 24.0, 1e-5);
    EXPECT_NEAR(phaseOf(cosine, 2), 0.0, 1e-4);
    EXPECT_NEAR(phaseOf(cosine, 14), 0.0, 1e-4);
    EXPECT_NEAR(phaseOf(sine, 2), -90.0, 1e-4);
    EXPECT_NEAR(phaseOf(sine, 14), 90.0, 1e-4);
    // Past N a bin repeats the bin k mod N.
    EXPECT_EQ(phaseOf(sine, 18), phaseOf(sine, 2));
}

TEST(SpectrumPhase, LiesInTheHalfOpenRangeAndIsUndefinedWithoutMagnitude)
{
    // X = re - j·im: a negative real part with im = +0 or -0 is 180°, never -180°.
    EXPECT_EQ(Spectrum::phaseDegrees(-2.0f, 0.0f, 2.0, 2.0), 180.0);
    EXPECT_EQ(Spectrum::phaseDegrees(-2.0f, -0.0f, 2.0, 2.0), 180.0);
    EXPECT_EQ(Spectrum::phaseDegrees(2.0f, 0.0f, 2.0, 2.0), 0.0);
    EXPECT_FALSE(std::signbit(*Spectrum::phaseDegrees(2.0f, 0.0f, 2.0, 2.0)));
    EXPECT_NEAR(*Spectrum::phaseDegrees(1.0f, 1.0f, std::sqrt(2.0), 2.0), -45.0, 1e-12);
    EXPECT_FALSE(Spectrum::phaseDegrees(0.0f, 0.0f, 0.0, 5.0).has_value());
    EXPECT_FALSE(Spectrum::phaseDegrees(1e-9f, 0.0f, 1e-9, 1.0).has_value()) << "at 1e-9 of the peak";
    EXPECT_TRUE(Spectrum::phaseDegrees(2e-9f, 0.0f, 2e-9, 1.0).has_value());
    EXPECT_FALSE(Spectrum::phaseDegrees(0.0f, 0.0f, 0.0, 0.0).has_value()) << "a peak of 0";

    // N = 1: the one bin is the sample, 0° when positive and 180° when negative.
    Sequence one{};
    one[0] = 3.0;
    EXPECT_EQ(phaseOf(transformed(one, 1), 0), 0.0);
    one[0] = -3.0;
    EXPECT_EQ(phaseOf(transformed(one, 1), 0), 180.0);
    // Nothing to speak of at N = 0, and every phase undefined for samples of zeros.
    EXPECT_FALSE(Spectrum::phaseAt(transformed(Sequence{}, 0), 0, 0.0).has_value());
    const Spectrum::Parts zeros = transformed(Sequence{}, 8);
    EXPECT_EQ(Spectrum::peakOf(zeros), 0.0);
    for (int k = 0; k < 8; ++k) {
        EXPECT_FALSE(Spectrum::phaseAt(zeros, k, 0.0).has_value());
        EXPECT_EQ(Spectrum::decibels(zeros.magnitudes[static_cast<std::size_t>(k)], 0.0), -120.0);
    }
}

TEST(SpectrumDecibels, BelowThePeakWithAFloor)
{
    EXPECT_EQ(Spectrum::decibels(8.0, 8.0), 0.0);
    EXPECT_NEAR(Spectrum::decibels(4.0, 8.0), -6.0206, 1e-4);
    EXPECT_NEAR(Spectrum::decibels(0.08, 8.0), -40.0, 1e-12);
    EXPECT_EQ(Spectrum::decibels(8e-7, 8.0), -120.0) << "-140 dB lies below the floor";
    EXPECT_EQ(Spectrum::decibels(0.0, 8.0), -120.0);
    EXPECT_EQ(Spectrum::decibels(1.0, 0.0), -120.0);
}

TEST(WindowFunctions, PeriodicWeightsAndCoherentGains)
{
    struct Case {
        WindowFunction function;
        double atZero;     // w[0]
        double atQuarter;  // w[N/4]
        double gain;
    };
    const Case cases[] = {{WindowFunction::hann, 0.0, 0.5, 0.5},
                          {WindowFunction::hamming, 0.08, 0.54, 0.54},
                          {WindowFunction::blackman, 0.0, 0.34, 0.42},
                          {WindowFunction::none, 1.0, 1.0, 1.0}};
    for (const Case& c : cases) {
        for (const int n : {8, 64, 1001}) {
            EXPECT_NEAR(WindowFunctions::weight(c.function, 0, n), c.atZero, 1e-15) << nameOf(c.function);
            EXPECT_NEAR(WindowFunctions::coherentGain(c.function, n), c.gain, 1e-12)
                << nameOf(c.function) << " N " << n;
        }
        EXPECT_NEAR(WindowFunctions::weight(c.function, 16, 64), c.atQuarter, 1e-15) << nameOf(c.function);
        // Periodic: the peak of 1 (or 1.0 for none) at N/2, and w[i] = w[N - i].
        EXPECT_NEAR(WindowFunctions::weight(c.function, 32, 64), 1.0, 1e-15) << nameOf(c.function);
        EXPECT_NEAR(WindowFunctions::weight(c.function, 5, 64), WindowFunctions::weight(c.function, 59, 64), 1e-15);
    }
    EXPECT_EQ(WindowFunctions::coherentGain(WindowFunction::hann, 0), 0.0);
    EXPECT_EQ(WindowFunctions::functionNamed("HANN"), WindowFunction::hann);
    EXPECT_EQ(WindowFunctions::functionNamed("blackman"), WindowFunction::blackman);
    EXPECT_FALSE(WindowFunctions::functionNamed("none").has_value());
    EXPECT_FALSE(WindowFunctions::functionNamed("hanning").has_value());
}

TEST(WindowFunctions, ABinCentredToneKeepsItsHeight)
{
    constexpr int n = 64;
    const Sequence x = tone(3.0, 5, n);
    for (const WindowFunction function : {WindowFunction::hann, WindowFunction::hamming, WindowFunction::blackman}) {
        const auto windowed = WindowFunctions::windowed(function, x, n);
        ASSERT_TRUE(windowed.has_value());
        EXPECT_NEAR(windowed->magnitudes[5], 96.0, 1e-3) << nameOf(function);
        EXPECT_NEAR(windowed->magnitudes[59], 96.0, 1e-3) << nameOf(function);
        EXPECT_NEAR(windowed->magnitudes[5 + n], 96.0, 1e-3) << "repeated past N";
        EXPECT_NEAR(phaseOf(*windowed, 5), 0.0, 1e-3) << nameOf(function);
    }
    // Hann spreads the tone into its neighbours by half its height, Hamming by 0.46 / 1.08.
    EXPECT_NEAR(WindowFunctions::windowed(WindowFunction::hann, x, n)->magnitudes[6], 48.0, 1e-3);
    EXPECT_NEAR(WindowFunctions::windowed(WindowFunction::hamming, x, n)->magnitudes[6], 96.0 * 0.23 / 0.54, 1e-3);
}

TEST(WindowFunctions, HannLowersTheSidelobesOfAToneBetweenBins)
{
    constexpr int n = 64;
    const Sequence x = tone(1.0, 10.5, n);
    const Spectrum::Parts plain = transformed(x, n);
    const auto hann = WindowFunctions::windowed(WindowFunction::hann, x, n);
    ASSERT_TRUE(hann.has_value());
    const double plainPeak = Spectrum::peakOf(plain);
    for (int k = 16; k <= 32; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Rectangular sidelobes fall as 1/distance, Hann's as 1/distance³: far below at 6 bins off.
        EXPECT_LT(Spectrum::decibels(hann->magnitudes[i], plainPeak),
                  Spectrum::decibels(plain.magnitudes[i], plainPeak) - 20.0)
            << "bin " << k;
    }
}

TEST(WindowFunctions, NoSpectrumWhereTheWindowWeighsEverythingByZero)
{
    Sequence x{};
    x[0] = 2.0;
    EXPECT_FALSE(WindowFunctions::windowed(WindowFunction::hann, x, 1).has_value());
    EXPECT_FALSE(WindowFunctions::windowed(WindowFunction::blackman, x, 1).has_value());
    EXPECT_NEAR(WindowFunctions::windowed(WindowFunction::hamming, x, 1)->magnitudes[0], 2.0, 1e-6);
    EXPECT_FALSE(WindowFunctions::windowed(WindowFunction::hann, x, 0).has_value());
}

// Random samples at an N below the cache's own path, at one with a tile short and at the largest.
Sequence randomSamples()
{
    std::mt19937 engine(1717);
    Sequence x{};
    for (double& v : x) {
        v = (static_cast<int>(engine() % 20001) - 10000) / 997.0;
    }
    return x;
}

bool sameSums(const DFTMath::Sums& a, const DFTMath::Sums& b)
{
    return std::memcmp(a.re.data(), b.re.data(), sizeof a.re) == 0 &&
           std::memcmp(a.im.data(), b.im.data(), sizeof a.im) == 0;
}

TEST(KeptSums, BitIdenticalBetweenThePlainAndCachedPathsAndAcrossThreads)
{
    const Sequence x = randomSamples();
    for (const int n : {10, 100, 1001}) {
        const auto count = static_cast<std::int16_t>(n);
        DFTMath::Sums plain;
        const Sequence f = DFTMath::calculateDFT(x, count, &plain).value();
        for (int k = 0; k < n; ++k) {
            const auto i = static_cast<std::size_t>(k);
            EXPECT_EQ(f[i], DFTMath::magnitude(plain.re[i], plain.im[i])) << "F from its own sums, bin " << k;
        }
        EXPECT_EQ(plain.re[static_cast<std::size_t>(n) % kCapacity], n < kCapacity ? 0.0f : plain.re[0]);
        for (const int threads : {1, 2, 5}) {
            Analysis::AnalysisCache cache(threads);
            for (int round = 0; round < 2; ++round) {  // summed, then taken from what the cache keeps
                DFTMath::Sums cached;
                EXPECT_EQ(cache.calculateDFT(x, count, &cached).value(), f) << n << " " << threads;
                EXPECT_TRUE(sameSums(cached, plain)) << "N " << n << ", " << threads << " threads, round " << round;
            }
            // The windowed spectrum through the cache's factors: the same bits as without.
            const auto viaCache = WindowFunctions::windowed(WindowFunction::blackman, x, n, &cache);
            const auto direct = WindowFunctions::windowed(WindowFunction::blackman, x, n);
            ASSERT_TRUE(viaCache && direct);
            EXPECT_EQ(viaCache->magnitudes, direct->magnitudes);
            EXPECT_TRUE(sameSums(viaCache->sums, direct->sums));
        }
    }
}

TEST(KeptSums, ACacheTellsSamplesApartByEveryBit)
{
    Analysis::AnalysisCache cache(2);
    Sequence x = randomSamples();
    const Sequence first = cache.calculateDFT(x, 200).value();
    x[199] = std::nextafter(x[199], 1e9);
    EXPECT_EQ(cache.calculateDFT(x, 200).value(), DFTMath::calculateDFT(x, 200).value());
    x[300] = 1.0;  // beyond N: the same transform
    x[199] = std::nextafter(x[199], -1e9);
    EXPECT_EQ(cache.calculateDFT(x, 200).value(), first);
    EXPECT_EQ(cache.calculateDFT(x, 199).value(), DFTMath::calculateDFT(x, 199).value());
}

TEST(SpectrumColumns, ReImAndPhaseAfterTheMagnitudesAndTheWindowNamedAfterIt)
{
    // DC 2 at N = 4: X[0] = 8 at 0°; the other bins are rounding noise without a phase. Under Hann
    // (0, 0.5, 1, 0.5; gain 0.5) the DC keeps its 8 and spills 4 into bins 1 and 3.
    Sequence x{};
    std::fill_n(x.begin(), 4, 2.0);
    const Spectrum::Parts plain = transformed(x, 4);
    const auto hann = WindowFunctions::windowed(WindowFunction::hann, x, 4);
    const std::string csv = ValueTable::csvText(ValueTable::Domain::frequency, plain.magnitudes, 4, 4.0,
                                                SpectrumColumns::columns(plain, WindowFunction::hann, &*hann));
    std::vector<std::string> rows;
    for (std::size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2) {
        rows.push_back(csv.substr(at, end - at));
    }
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "k,f (Hz),F[k],Re,Im,phase (deg),Hann");
    EXPECT_EQ(rows[1], "0,0,8,8,0,0,8");
    for (int k = 1; k <= 3; ++k) {
        const std::string& row = rows[static_cast<std::size_t>(k) + 1];
        const auto i = static_cast<std::size_t>(k);
        // Re and Im read back to the float sums; the phase is left empty.
        const std::string expected = NumberText::exactText(plain.magnitudes[i]) + "," +
                                     NumberText::exactText(plain.sums.re[i]) + "," +
                                     NumberText::exactText(plain.sums.im[i]) + ",,";
        EXPECT_NE(row.find(expected), std::string::npos) << row;
        EXPECT_NEAR(std::stod(row.substr(row.rfind(',') + 1)), k == 2 ? 0.0 : 4.0, 1e-6) << row;
    }

    // German tab text: the same columns with decimal commas; a window without a spectrum leaves
    // its column empty.
    const Spectrum::Parts two = transformed(tone(2.5, 1, 2), 2);
    const std::string tab = ValueTable::tabText(ValueTable::Domain::frequency, two.magnitudes, 2, 1.0,
                                                fixtures::german(),
                                                SpectrumColumns::columns(two, WindowFunction::hamming));
    EXPECT_EQ(tab.substr(0, tab.find("\r\n")), "k\tf (Hz)\tF[k]\tRe\tIm\tphase (deg)\tHamming");
    EXPECT_NE(tab.find("\r\n1\t0,5\t5\t5\t"), std::string::npos) << tab;
    EXPECT_EQ(tab.substr(tab.size() - 3), "\t\r\n");
}

}  // namespace
