// Phase, decibels and windows from the transform's kept sums, against values worked out by hand:
// a tone at bin k of amplitude A has |X[k]| = A·N/2, phase 0° for a cosine and -90° for a sine
// (X[k] = Σ x·e^(-jθ)), the opposite at the mirror; a periodic window's coherent gain is its
// constant term (0.5, 0.54, 0.42).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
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
    EXPECT_EQ(Spectrum::phaseDegrees(-2.0f, 0.0f, 2.0, 2.0, 4), 180.0);
    EXPECT_EQ(Spectrum::phaseDegrees(-2.0f, -0.0f, 2.0, 2.0, 4), 180.0);
    EXPECT_EQ(Spectrum::phaseDegrees(2.0f, 0.0f, 2.0, 2.0, 4), 0.0);
    EXPECT_FALSE(std::signbit(*Spectrum::phaseDegrees(2.0f, 0.0f, 2.0, 2.0, 4)));
    EXPECT_NEAR(*Spectrum::phaseDegrees(1.0f, 1.0f, std::sqrt(2.0), 2.0, 4), -45.0, 1e-12);
    EXPECT_FALSE(Spectrum::phaseDegrees(0.0f, 0.0f, 0.0, 5.0, 4).has_value());
    EXPECT_FALSE(Spectrum::phaseDegrees(0.0f, 0.0f, 0.0, 0.0, 4).has_value()) << "a peak of 0";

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

// The bound of a phase is N·2⁻²⁴ of the peak: at N = 16, 2⁻²⁰; at N = 1001, about 6e-5 (-84 dB).
TEST(SpectrumPhase, UndefinedAtAndBelowWhatTheSumsRoundingLeaves)
{
    EXPECT_EQ(Spectrum::roundingFraction(16), std::ldexp(1.0, -20));
    EXPECT_NEAR(20.0 * std::log10(Spectrum::roundingFraction(1001)), -84.49, 0.01);
    EXPECT_NEAR(20.0 * std::log10(Spectrum::roundingFraction(10)), -124.49, 0.01);
    struct Case {
        int n;
        double fraction;  // of a peak of 8
        bool defined;
    };
    const Case cases[] = {{16, std::ldexp(1.0, -20), false},
                          {16, std::ldexp(1.0, -20) * 1.001, true},
                          {16, 1.2e-8, false},  // where the old bound of 1e-9 still gave a phase
                          {1001, 5.9e-5, false},
                          {1001, 6.1e-5, true},
                          {1, 1.0, true}};
    for (const Case& c : cases) {
        const double magnitude = 8.0 * c.fraction;
        const auto re = static_cast<float>(magnitude);
        EXPECT_EQ(Spectrum::phaseDegrees(re, 0.0f, magnitude, 8.0, c.n).has_value(), c.defined)
            << "N " << c.n << ", " << c.fraction << " of the peak";
    }
}

// X[k] = Σ x[i]·e^(-j2πki/N) in long double, apart from the transform's own arithmetic.
std::complex<long double> exactBin(const Sequence& x, int n, int k)
{
    std::complex<long double> sum = 0.0L;
    const long double pi = std::numbers::pi_v<long double>;
    for (int i = 0; i < n; ++i) {
        const long double angle = 2.0L * pi * static_cast<long double>((static_cast<long long>(k) * i) % n) / n;
        sum += static_cast<long double>(x[static_cast<std::size_t>(i)]) * std::polar(1.0L, -angle);
    }
    return sum;
}

// Signals whose bins either hold something (a phase that agrees with the exact transform) or are
// empty but for the single-precision sums' rounding (no phase).
struct SignalCase {
    const char* what;
    int n;
    Sequence x;
    std::vector<int> content;  // the bins that hold something; empty: every bin
    double tolerance;          // degrees, against the exact transform
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.what << " at N = " << c.n; }

Sequence dcBeside(double dc, const Sequence& cosine, int n)
{
    Sequence x = cosine;
    for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] += dc;
    return x;
}

std::vector<SignalCase> signalCases()
{
    std::vector<SignalCase> cases;
    struct Size {
        int n;
        int bin;         // a tone at a bin
        double between;  // and one between bins
    };
    for (const Size size : {Size{10, 3, 2.5}, Size{64, 5, 10.5}, Size{1001, 100, 100.3}}) {
        const int n = size.n;
        const int mirror = n - size.bin;
        cases.push_back({"a cosine shifted by 40° at a bin", n, tone(3.0, size.bin, n, 40.0 * std::numbers::pi / 180),
                         {size.bin, mirror}, 1e-3});
        cases.push_back({"a cosine between bins", n, tone(3.0, size.between, n, 0.3), {}, 1e-2});
        // The DC's 1000·N stands 72 dB above the cosine's 0.25·N: both have their phase, the bins
        // between hold the rounding of sums of a thousand.
        cases.push_back({"a DC of 1000 beside a small cosine", n, dcBeside(1000.0, tone(0.5, size.bin, n, -2.0), n),
                         {0, size.bin, mirror}, 0.2});
    }
    return cases;
}

class SpectrumPhaseOf : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SpectrumPhaseOf, TheBinsWithContentAndNoneOfTheRounding)
{
    const SignalCase& c = GetParam();
    const Spectrum::Parts parts = transformed(c.x, c.n);
    const double peak = Spectrum::peakOf(parts);
    int defined = 0;
    for (int k = 0; k < c.n; ++k) {
        const auto phase = Spectrum::phaseAt(parts, k, peak);
        const bool content = c.content.empty() || std::find(c.content.begin(), c.content.end(), k) != c.content.end();
        ASSERT_EQ(phase.has_value(), content)
            << "bin " << k << " at " << parts.magnitudes[static_cast<std::size_t>(k)] / peak << " of the peak";
        if (phase) {
            ++defined;
            const double exact = static_cast<double>(std::arg(exactBin(c.x, c.n, k))) * 180.0 / std::numbers::pi;
            // The same angle, whichever side of ±180° each lands on.
            const double apart = std::remainder(*phase - exact, 360.0);
            EXPECT_NEAR(apart, 0.0, c.tolerance) << "bin " << k;
        }
    }
    EXPECT_GT(defined, 0);
}

INSTANTIATE_TEST_SUITE_P(TonesAndRounding, SpectrumPhaseOf, ::testing::ValuesIn(signalCases()),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(SpectrumDecibels, BelowThePeakWithAFloor)
{
    EXPECT_EQ(Spectrum::decibels(8.0, 8.0), 0.0);
    EXPECT_NEAR(Spectrum::decibels(4.0, 8.0), -6.0206, 1e-4);
    EXPECT_NEAR(Spectrum::decibels(0.08, 8.0), -40.0, 1e-12);
    EXPECT_EQ(Spectrum::decibels(8e-7, 8.0), -120.0) << "-140 dB lies below the floor";
    EXPECT_EQ(Spectrum::decibels(0.0, 8.0), -120.0);
    EXPECT_EQ(Spectrum::decibels(1.0, 0.0), -120.0);
    // What the readout and the values tell: a level only above the floor.
    EXPECT_NEAR(*Spectrum::levelAboveFloor(0.08, 8.0), -40.0, 1e-12);
    EXPECT_NEAR(*Spectrum::levelAboveFloor(8.01e-6, 8.0), -119.99, 1e-2);
    EXPECT_FALSE(Spectrum::levelAboveFloor(7.99e-6, 8.0).has_value()) << "just below the floor";
    EXPECT_FALSE(Spectrum::levelAboveFloor(8e-7, 8.0).has_value());
    EXPECT_FALSE(Spectrum::levelAboveFloor(0.0, 8.0).has_value());
    EXPECT_FALSE(Spectrum::levelAboveFloor(0.0, 0.0).has_value());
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
    EXPECT_EQ(rows[0], "k,f (Hz),F[k],Re,Im,phase (deg),dB,Hann");
    EXPECT_EQ(rows[1], "0,0,8,8,0,0,0,8");
    for (int k = 1; k <= 3; ++k) {
        const std::string& row = rows[static_cast<std::size_t>(k) + 1];
        const auto i = static_cast<std::size_t>(k);
        // Re and Im read back to the float sums, Im negated; the phase and the level (far below
        // the floor) are left empty.
        const std::string expected = NumberText::exactText(plain.magnitudes[i]) + "," +
                                     NumberText::exactText(plain.sums.re[i]) + "," +
                                     NumberText::exactText(-plain.sums.im[i] + 0.0f) + ",,,";
        EXPECT_NE(row.find(expected), std::string::npos) << row;
        EXPECT_NEAR(std::stod(row.substr(row.rfind(',') + 1)), k == 2 ? 0.0 : 4.0, 1e-6) << row;
    }

    // German tab text: the same columns with decimal commas; a window without a spectrum leaves
    // its column empty.
    const Spectrum::Parts two = transformed(tone(2.5, 1, 2), 2);
    const std::string tab = ValueTable::tabText(ValueTable::Domain::frequency, two.magnitudes, 2, 1.0,
                                                fixtures::german(),
                                                SpectrumColumns::columns(two, WindowFunction::hamming));
    EXPECT_EQ(tab.substr(0, tab.find("\r\n")), "k\tf (Hz)\tF[k]\tRe\tIm\tphase (deg)\tdB\tHamming");
    EXPECT_NE(tab.find("\r\n1\t0,5\t5\t5\t"), std::string::npos) << tab;
    EXPECT_EQ(tab.substr(tab.size() - 3), "\t\r\n");
}

// X[k] = Re + j·Im: a sine at bin 1 has Im = -A·N/2 (its sine sum is +A·N/2), and on every bin
// with a phase atan2(Im, Re) is the phase column and 20·log10(F / peak) the dB column.
TEST(SpectrumColumns, ImIsTheImaginaryPartAndThePhaseAndLevelFollowFromTheColumns)
{
    constexpr int n = 10;
    Sequence x = tone(2.0, 1, n, -std::numbers::pi / 2);
    const Sequence between = tone(0.7, 2.5, n);
    for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] += 1.0 + between[static_cast<std::size_t>(i)];
    const Spectrum::Parts parts = transformed(x, n);
    const std::vector<ValueTable::Column> columns = SpectrumColumns::columns(parts);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[3].name, "dB");
    const auto& re = columns[0].values;
    const auto& im = columns[1].values;
    const auto& phase = columns[2].values;
    const auto& level = columns[3].values;
    ASSERT_EQ(im.size(), static_cast<std::size_t>(n));
    EXPECT_LT(*im[1], -9.0) << "X[1] = -j·10 plus the leak of the cosine between bins";
    EXPECT_GT(parts.sums.im[1], 9.0f) << "the sine sum, which the column negates";
    const double peak = Spectrum::peakOf(parts);
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
        EXPECT_EQ(*im[k], -double{parts.sums.im[k]}) << "exact, bin " << k;
        EXPECT_FALSE(std::signbit(*im[k]) && *im[k] == 0.0) << "0, not -0, bin " << k;
        ASSERT_TRUE(phase[k].has_value()) << "every bin leaks, bin " << k;
        const double fromColumns = std::atan2(*im[k], *re[k]) * 180.0 / std::numbers::pi;
        EXPECT_NEAR(std::remainder(fromColumns - *phase[k], 360.0), 0.0, 1e-12) << "bin " << k;
        EXPECT_NEAR(*level[k], 20.0 * std::log10(parts.magnitudes[k] / peak), 1e-12) << "bin " << k;
    }
}

}  // namespace
