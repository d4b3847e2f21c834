// The spectrum views as data: bar tops in decibels and degrees on the linear plot's scale, their
// level lines, a window's levels, and what the readout adds.
#include <gtest/gtest.h>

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
constexpr int kN = 8;

// N = 8: a peak of 10 at k = 1 (a cosine), 5 at k = 2 (a sine: X = -5j), 0 elsewhere.
Spectrum::Parts spectrum()
{
    Spectrum::Parts parts;
    parts.noOfSample = kN;
    parts.magnitudes[1] = 10.0;
    parts.sums.re[1] = 10.0f;
    parts.magnitudes[2] = 5.0;
    parts.sums.im[2] = 5.0f;
    DFTMath::repeatPeriodically(parts.magnitudes, kN);
    return parts;
}

Spectrum::Parts hann()
{
    Spectrum::Parts parts = spectrum();
    parts.magnitudes[2] = 4.12;
    DFTMath::repeatPeriodically(parts.magnitudes, kN);
    return parts;
}

Description plotOf(const Spectrum::Parts& parts, Mode mode = Mode::frequency)
{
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
    EXPECT_NEAR(*scene.barTops[2], half - reference * (120.0 - 6.0206) / 120.0, 1e-2);
    EXPECT_DOUBLE_EQ(*scene.barTops[0], half) << "the floor at the horizontal axis";
    EXPECT_DOUBLE_EQ(*scene.barTops[9], *scene.barTops[1]) << "past N the bin repeated";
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
    EXPECT_DOUBLE_EQ(*scene.barTops[1], half) << "0°";
    EXPECT_DOUBLE_EQ(*scene.barTops[2], half + reference / 2.0) << "-90° points down";
    EXPECT_FALSE(scene.barTops[3].has_value()) << "a magnitude of 0 has no phase";
    std::vector<std::string> captions;
    for (const auto& guide : scene.guides) captions.push_back(guide.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"180\u00b0", "90\u00b0", "-90\u00b0", "-180\u00b0"}));
    EXPECT_DOUBLE_EQ(scene.guides[3].y, half + reference);
}

TEST(SpectrumViews, AWindowOnTheSameScaleAndNothingOnTimePlots)
{
    const Spectrum::Parts parts = spectrum();
    const Spectrum::Parts windowed = hann();
    const Description plot = plotOf(parts);
    const SpectrumViews::Scene linear = SpectrumViews::scene(plot, View::magnitude, parts, &windowed);
    EXPECT_TRUE(linear.barTops.empty()) << "the plot's own bars stand";
    ASSERT_EQ(linear.windowLevels.size(), 1000u);
    EXPECT_DOUBLE_EQ(*linear.windowLevels[2], plot.layout.half() - plot.layout.barHeight(4.12));
    EXPECT_GT(linear.windowHalfWidth, 0.0);
    const SpectrumViews::Scene decibels = SpectrumViews::scene(plot, View::decibels, parts, &windowed);
    EXPECT_GT(*decibels.windowLevels[2], *decibels.barTops[2]) << "4.12 stands lower than 5";

    const Description time = plotOf(parts, Mode::time);
    const SpectrumViews::Scene none = SpectrumViews::scene(time, View::decibels, parts, &windowed);
    EXPECT_TRUE(none.barTops.empty() && none.guides.empty() && none.windowLevels.empty());
    EXPECT_EQ(SpectrumViews::readoutAddition(time, 2, parts, WindowFunction::hann, &windowed, fixtures::english()), "");

    // A peak of 0: every bar at the floor, no level lines, no phase.
    const Spectrum::Parts zeros{kN, {}, {}};
    const SpectrumViews::Scene flat = SpectrumViews::scene(plotOf(zeros), View::decibels, zeros, nullptr);
    EXPECT_DOUBLE_EQ(*flat.barTops[4], plotOf(zeros).layout.half());
    EXPECT_TRUE(flat.guides.empty());
    EXPECT_FALSE(SpectrumViews::scene(plotOf(zeros), View::phase, zeros, nullptr).barTops[4].has_value());
}

TEST(SpectrumViews, ReadoutAddsPhaseLevelAndTheWindowInTheRegionalSettings)
{
    const Spectrum::Parts parts = spectrum();
    const Spectrum::Parts windowed = hann();
    const Description plot = plotOf(parts);
    const auto english = fixtures::english();
    EXPECT_EQ(PlotDescription::readout(plot, 2, english) +
                  SpectrumViews::readoutAddition(plot, 2, parts, WindowFunction::none, nullptr, english),
              "k = 2   F[2] = 5.00   f = 1 Hz   phase = -90.0\u00b0   -6.02 dB");
    EXPECT_EQ(SpectrumViews::readoutAddition(plot, 10, parts, WindowFunction::hann, &windowed, english),
              "   phase = -90.0\u00b0   -6.02 dB   Hann: 4.12");
    EXPECT_EQ(SpectrumViews::readoutAddition(plot, 2, parts, WindowFunction::hann, &windowed, fixtures::german()),
              "   phase = -90,0\u00b0   -6,02 dB   Hann: 4,12");
    EXPECT_EQ(SpectrumViews::readoutAddition(plot, 3, parts, WindowFunction::blackman, nullptr, english),
              "   phase undefined   -120.00 dB   Blackman: undefined");
    EXPECT_EQ(SpectrumViews::readoutAddition(plot, 1, parts, WindowFunction::none, nullptr, english),
              "   phase = 0.0\u00b0   0.00 dB");
}

}  // namespace
