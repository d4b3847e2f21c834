// The spectrum views as data: bar tops in decibels and degrees on the linear plot's scale, their
// level lines, a window's levels, and what the readout adds.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "support/number_settings_fixture.h"
#include "plot/spectrum_views.h"
#include "support/plot_fixture.h"

namespace {

using PlotDescription::Description;
using PlotDescription::Mode;
using SpectrumViews::View;
using WindowFunctions::WindowFunction;

constexpr float kWidth = fixtures::kPlotWidth;
constexpr float kHeight = fixtures::kPlotHeight;
// With a sampling rate of 4 in plotOf, bar k stands for k · 4 / 8 Hz, so bar 2 is at 1 Hz.
constexpr int kN = 8;

// N = 8: a peak of 10 at k = 1 (a cosine), 5 at k = 2 (a sine: X = -5j), 0 elsewhere.
Spectrum::Parts spectrum()
{
    // The sums carry the phase and the magnitudes the levels. The sine sum is stored with a plus
    // sign, so an im of +5 means X = -5j and a phase of -90°.
    Spectrum::Parts parts;
    parts.noOfSample = kN;
    parts.magnitudes[1] = 10.0;
    parts.sums.re[1] = 10.0f;
    parts.magnitudes[2] = 5.0;
    parts.sums.im[2] = 5.0f;
    // Only the magnitudes are repeated past N, so bin 10 holds 5 like bin 2, while the sums stay
    // filled for the first period alone. A phase past N therefore has to be looked up at k modulo
    // N.
    DFTMath::repeatPeriodically(parts.magnitudes, kN);
    return parts;
}

Spectrum::Parts hann()
{
    Spectrum::Parts parts = spectrum();
    // Only the magnitude is lowered; the sums stay as they were, so the window keeps the phase of
    // -90° at this bin. The repetition below has to run again, or bin 10 would still hold 5.
    parts.magnitudes[2] = 4.12;
    DFTMath::repeatPeriodically(parts.magnitudes, kN);
    return parts;
}

Description plotOf(const Spectrum::Parts& parts, Mode mode = Mode::frequency)
{
    // The plot has 1000 bars although N is 8, so it shows many periods and the tests can look at
    // bars past N.
    return PlotDescription::describe(mode, parts.magnitudes, 1000, kN, 4.0, fixtures::english(), kWidth, kHeight)
        .value();
}

TEST(SpectrumViews, DecibelBarsRiseFromTheFloorToTheLinearPeakHeight)
{
    const Spectrum::Parts parts = spectrum();
    const Description plot = plotOf(parts);
    const double half = plot.layout.half();
    const double reference = SpectrumViews::referenceHeight(plot, 10.0);
    EXPECT_EQ(reference, plot.layout.barHeight(10.0));
    const SpectrumViews::Scene scene = SpectrumViews::scene(plot, View::decibels, parts, nullptr);
    ASSERT_EQ(scene.barTops.size(), 1000u);
    EXPECT_DOUBLE_EQ(*scene.barTops[1], half - reference);
    // Half the peak is 20 · log10(0.5) = -6.02 dB, which leaves 113.98 of the 120 dB above the
    // floor, about 0.95 of the reference height.
    EXPECT_NEAR(*scene.barTops[2], half - reference * (120.0 - 6.0206) / 120.0, 1e-2);
    // Bin 0 is empty, yet its bar has a top: with a peak to compare to, a magnitude of 0 is held
    // at the floor instead of running off to minus infinity.
    EXPECT_DOUBLE_EQ(*scene.barTops[0], half) << "the floor at the horizontal axis";
    EXPECT_DOUBLE_EQ(*scene.barTops[9], *scene.barTops[1]) << "past N the bin repeated";
    // The lines go from 0 to -100 dB in steps of 20; -120 dB is the axis itself and gets no line.
    ASSERT_EQ(scene.guides.size(), 6u);
    EXPECT_EQ(scene.guides[0].caption, "0 dB");
    EXPECT_DOUBLE_EQ(scene.guides[0].y, half - reference);
    EXPECT_EQ(scene.guides[5].caption, "-100 dB");
    EXPECT_TRUE(scene.windowLevels.empty());
}

TEST(SpectrumViews, PhaseBarsRunUpAndDownWithNoneWhereUndefined)
{
    const Spectrum::Parts parts = spectrum();
    const Description plot = plotOf(parts);
    const double half = plot.layout.half();
    const double reference = SpectrumViews::referenceHeight(plot, 10.0);
    const SpectrumViews::Scene scene = SpectrumViews::scene(plot, View::phase, parts, nullptr);
    // A phase of 0° has a top, on the axis, and so differs from an undefined phase, which has
    // none.
    EXPECT_DOUBLE_EQ(*scene.barTops[1], half) << "0°";
    // 180° takes the whole reference height, so 90° takes half of it, and y grows downwards.
    EXPECT_DOUBLE_EQ(*scene.barTops[2], half + reference / 2.0) << "-90° points down";
    EXPECT_FALSE(scene.barTops[3].has_value()) << "a magnitude of 0 has no phase";
    std::vector<std::string> captions;
    for (const auto& guide : scene.guides) captions.push_back(guide.caption);
    // There is no line for 0°, where the axis already runs.
    EXPECT_EQ(captions, (std::vector<std::string>{"180\u00b0", "90\u00b0", "-90\u00b0", "-180\u00b0"}));
    EXPECT_DOUBLE_EQ(scene.guides[3].y, half + reference);
}

TEST(SpectrumViews, AWindowOnTheSameScaleAndNothingOnTimePlots)
{
    const Spectrum::Parts parts = spectrum();
    const Spectrum::Parts windowed = hann();
    const Description plot = plotOf(parts);
    // In the magnitude view the scene adds only the window's outline, measured with the same
    // barHeight as the plot's bars.
    const SpectrumViews::Scene linear = SpectrumViews::scene(plot, View::magnitude, parts, &windowed);
    EXPECT_TRUE(linear.barTops.empty()) << "the plot's own bars stand";
    ASSERT_EQ(linear.windowLevels.size(), 1000u);
    EXPECT_DOUBLE_EQ(*linear.windowLevels[2], plot.layout.half() - plot.layout.barHeight(4.12));
    EXPECT_GT(linear.windowHalfWidth, 0.0);
    const SpectrumViews::Scene decibels = SpectrumViews::scene(plot, View::decibels, parts, &windowed);
    // A larger y is lower on the screen.
    EXPECT_GT(*decibels.windowLevels[2], *decibels.barTops[2]) << "4.12 stands lower than 5";

    const Description time = plotOf(parts, Mode::time);
    const SpectrumViews::Scene none = SpectrumViews::scene(time, View::decibels, parts, &windowed);
    EXPECT_TRUE(none.barTops.empty() && none.guides.empty() && none.windowLevels.empty());
    EXPECT_EQ(SpectrumViews::readoutAddition(time, 2, View::phase, parts, WindowFunction::hann, &windowed,
                                             fixtures::english()),
              "");
    EXPECT_FALSE(none.axisCaption.has_value());

    // A peak of 0: no decibel bars and no level lines, no phase.
    const Spectrum::Parts zeros{kN, {}, {}};
    // With a peak of 0 there is no reference for a level, so the bars have no top at all, unlike
    // an empty bin beside a real peak. The list still keeps one entry per bar, so that indexes
    // stay valid.
    const SpectrumViews::Scene flat = SpectrumViews::scene(plotOf(zeros), View::decibels, zeros, &zeros);
    ASSERT_EQ(flat.barTops.size(), 1000u);
    EXPECT_FALSE(flat.barTops[4].has_value());
    EXPECT_FALSE(flat.windowLevels[4].has_value());
    EXPECT_TRUE(flat.guides.empty());
    EXPECT_FALSE(SpectrumViews::scene(plotOf(zeros), View::phase, zeros, nullptr).barTops[4].has_value());
}

TEST(SpectrumViews, ReadoutAddsPhaseLevelAndTheWindowInTheRegionalSettings)
{
    const Spectrum::Parts parts = spectrum();
    const Spectrum::Parts windowed = hann();
    const Description plot = plotOf(parts);
    const auto english = fixtures::english();
    // The addition brings its own three leading spaces, so the two texts can be joined as they
    // are.
    EXPECT_EQ(PlotDescription::readout(plot, 2, english) +
                  SpectrumViews::readoutAddition(plot, 2, View::magnitude, parts, WindowFunction::none, nullptr,
                                                 english),
              "k = 2   F[2] = 5.00   f = 1 Hz   phase = -90.0\u00b0   -6.02 dB");
    // Bar 10 repeats bin 2 (10 - 8), with the same phase, level and window value.
    EXPECT_EQ(SpectrumViews::readoutAddition(plot, 10, View::magnitude, parts, WindowFunction::hann, &windowed, english),
              "   phase = -90.0\u00b0   -6.02 dB   Hann: 4.12");
    EXPECT_EQ(SpectrumViews::readoutAddition(plot, 2, View::magnitude, parts, WindowFunction::hann, &windowed,
                                             fixtures::german()),
              "   phase = -90,0\u00b0   -6,02 dB   Hann: 4,12");
    // A chosen window without a spectrum is still named, with "undefined" for its value; with
    // WindowFunction::none the window part is left out altogether.
    EXPECT_EQ(SpectrumViews::readoutAddition(plot, 3, View::magnitude, parts, WindowFunction::blackman, nullptr,
                                             english),
              "   phase undefined   below -120 dB   Blackman: undefined");
    EXPECT_EQ(SpectrumViews::readoutAddition(plot, 1, View::decibels, parts, WindowFunction::none, nullptr, english),
              "   phase = 0.0\u00b0   0.00 dB");
}

// The window's value in the readout is what its outline shows in the view: its magnitude, its own
// phase, its level below the plain spectrum's peak.
TEST(SpectrumViews, TheReadoutsWindowValueFollowsTheView)
{
    const Spectrum::Parts parts = spectrum();
    const Spectrum::Parts windowed = hann();
    const Description plot = plotOf(parts);
    const auto english = fixtures::english();
    struct Case {
        View view;
        int bar;
        const char* text;
    };
    // The window's level is taken against the plain peak of 10, not its own: 20 · log10(4.12 / 10)
    // = -7.7 dB. It shows one decimal where the plain level shows two. Only the window's part
    // changes with the view; the phase and level before it stay the same.
    const Case cases[] = {
        {View::magnitude, 2, "   phase = -90.0\u00b0   -6.02 dB   Hann: 4.12"},
        {View::phase, 2, "   phase = -90.0\u00b0   -6.02 dB   Hann: -90.0\u00b0"},
        {View::phase, 3, "   phase undefined   below -120 dB   Hann: phase undefined"},
        {View::decibels, 2, "   phase = -90.0\u00b0   -6.02 dB   Hann: -7.7 dB"},
        {View::decibels, 9, "   phase = 0.0\u00b0   0.00 dB   Hann: 0.0 dB"},
        {View::decibels, 3, "   phase undefined   below -120 dB   Hann: below -120 dB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpectrumViews::readoutAddition(plot, c.bar, c.view, parts, WindowFunction::hann, &windowed, english),
                  c.text);
    }
    EXPECT_EQ(SpectrumViews::readoutAddition(plot, 2, View::decibels, parts, WindowFunction::hann, &windowed,
                                             fixtures::german()),
              "   phase = -90,0\u00b0   -6,02 dB   Hann: -7,7 dB");

    // A spectrum of zeros (a DC of 0) has no level at all, nor has its window.
    const Spectrum::Parts zeros{kN, {}, {}};
    const Description flat = plotOf(zeros);
    // "no signal" means a peak of 0, where no level can be formed; "below -120 dB" needs a peak to
    // be below of.
    EXPECT_EQ(SpectrumViews::readoutAddition(flat, 4, View::decibels, zeros, WindowFunction::hamming, &zeros, english),
              "   phase undefined   no signal   Hamming: no signal");
    EXPECT_EQ(SpectrumViews::readoutAddition(flat, 4, View::phase, zeros, WindowFunction::hamming, &zeros, english),
              "   phase undefined   no signal   Hamming: phase undefined");
    // A magnitude needs no reference, so 0 is a proper value here.
    EXPECT_EQ(SpectrumViews::readoutAddition(flat, 4, View::magnitude, zeros, WindowFunction::hamming, &zeros, english),
              "   phase undefined   no signal   Hamming: 0.00");
}

// A DC of 3 at N = 16: the empty bins are rounding, 1e-8 of the peak and less, with no phase.
TEST(SpectrumViews, TheRoundingOfAnEmptyBinReadsAsNothing)
{
    constexpr int n = 16;
    Sequence x{};
    std::fill_n(x.begin(), n, 3.0);
    Spectrum::Parts parts{n, {}, {}};
    // The transform runs for real, so that the sums hold the rounding left in the empty bins; an
    // angle taken from it would be arbitrary.
    parts.magnitudes = DFTMath::calculateDFT(x, n, &parts.sums).value();
    const Description plot =
        PlotDescription::describe(Mode::frequency, parts.magnitudes, n, n, 5.0, fixtures::english(), kWidth, kHeight)
            .value();
    // Bin 0 holds the DC, 16 · 3 = 48, which is the peak the message divides by.
    for (int k = 1; k < n; ++k) {
        EXPECT_EQ(SpectrumViews::readoutAddition(plot, k, View::phase, parts, WindowFunction::none, nullptr,
                                                 fixtures::english()),
                  "   phase undefined   below -120 dB")
            << "bin " << k << " at " << parts.magnitudes[static_cast<std::size_t>(k)] / 48.0 << " of the peak";
    }
    const SpectrumViews::Scene phase = SpectrumViews::scene(plot, View::phase, parts, nullptr);
    const auto shown = [](const std::optional<double>& top) { return top.has_value(); };
    // The plot has just n bars. With more, the DC would return at bar 16 and the count would be
    // higher.
    EXPECT_EQ(std::count_if(phase.barTops.begin(), phase.barTops.end(), shown), 1) << "the DC's bar alone";
}

Description plotOfPeak(int n, double peak)
{
    Sequence magnitudes{};
    // The peak goes in the last bin of the period, so n must be at least 1; for N = 1001 that is
    // index 1000.
    magnitudes[static_cast<std::size_t>(n - 1)] = peak;
    return PlotDescription::describe(Mode::frequency, magnitudes, n, n, 5.0, fixtures::english(), kWidth, kHeight)
        .value();
}

// The linear plot scales its bars by the peak rounded to a whole value, so a peak of 2.5 (N = 2)
// stands at 1.25 times the height of a peak of 40; the phase view's lines do not follow it.
TEST(SpectrumViews, PhaseLinesStandAtTheSameHeightsForEveryPeak)
{
    const Description reference = plotOfPeak(20, 40.0);
    const double half = reference.layout.half();
    const double full = SpectrumViews::phaseReferenceHeight(reference);
    EXPECT_EQ(full, SpectrumViews::referenceHeight(reference, 40.0)) << "where the linear plot puts a whole peak";
    // Each peak differs from its rounded value, so a phase scale tied to the linear bars would
    // shift: 1.4 rounds to 1 and would stand 1.4 times too high, while 0.3 rounds to 0.
    const std::pair<int, double> spectra[] = {{2, 2.5}, {2, 1.4}, {2, 0.3}, {1001, 1e6 + 0.5}};
    for (const auto& [n, peak] : spectra) {
        Spectrum::Parts parts{n, {}, {}};
        parts.magnitudes[static_cast<std::size_t>(n - 1)] = peak;
        // A negative real sum with an imaginary sum of 0 has to come out as +180° and not -180°,
        // which would put the bar's top at half + full.
        parts.sums.re[static_cast<std::size_t>(n - 1)] = -static_cast<float>(peak);  // 180°
        DFTMath::repeatPeriodically(parts.magnitudes, n);
        const Description plot = plotOfPeak(n, peak);
        const SpectrumViews::Scene scene = SpectrumViews::scene(plot, View::phase, parts, nullptr);
        ASSERT_EQ(scene.guides.size(), 4u);
        EXPECT_EQ(scene.guides[0].y, half - full) << "180° at N = " << n << ", peak " << peak;
        EXPECT_EQ(scene.guides[1].y, half - full / 2.0);
        EXPECT_EQ(scene.guides[3].y, half + full);
        EXPECT_EQ(*scene.barTops[static_cast<std::size_t>(n - 1)], half - full) << "the bar reaches its line";
    }
}

// The decibel view's level lines: every 20 dB, and "rounding" where N·2⁻²⁴ of the peak lies above
// the floor (from N = 17); the axis is the floor.
TEST(SpectrumViews, TheDecibelViewShowsWhereRoundingBeginsAndCaptionsItsFloor)
{
    struct Case {
        int n;
        std::optional<double> rounding;  // dB
    };
    // 17 · 2⁻²⁴ is 1.013e-6, or -119.885 dB, just above the floor; 16 · 2⁻²⁴ is 9.5e-7, or -120.4
    // dB, so N = 16 gets no such line.
    const Case cases[] = {{10, std::nullopt}, {16, std::nullopt}, {17, -119.885}, {64, -108.371}, {1001, -84.486}};
    for (const Case& c : cases) {
        Spectrum::Parts parts{c.n, {}, {}};
        parts.magnitudes[0] = 40.0;
        parts.sums.re[0] = 40.0f;
        DFTMath::repeatPeriodically(parts.magnitudes, c.n);
        // The plot has its peak in the last bin and the parts in bin 0. The expected lines use
        // only N and the peak of 40, which both share.
        const Description plot = plotOfPeak(c.n, 40.0);
        const SpectrumViews::Scene scene = SpectrumViews::scene(plot, View::decibels, parts, nullptr);
        EXPECT_EQ(scene.axisCaption, "-120 dB");
        // The rounding line comes after the six regular ones, so its index is 6 wherever it
        // exists.
        ASSERT_EQ(scene.guides.size(), c.rounding ? 7u : 6u) << "N = " << c.n;
        if (c.rounding) {
            EXPECT_EQ(scene.guides[6].caption, "rounding");
            const double reference = SpectrumViews::referenceHeight(plot, 40.0);
            EXPECT_NEAR(scene.guides[6].y, plot.layout.half() - reference * (*c.rounding + 120.0) / 120.0, 0.5)
                << "N = " << c.n;
        }
        EXPECT_FALSE(SpectrumViews::scene(plot, View::phase, parts, nullptr).axisCaption.has_value());
        EXPECT_FALSE(SpectrumViews::scene(plot, View::magnitude, parts, nullptr).axisCaption.has_value());
    }
}

}  // namespace
