// The plot's scales: steps of 1, 2 or 5 times a power of ten at least 60 pixels apart, captions in
// English and German settings, marks placed as the bars and the views place their values, and
// the caption of a zoomed view's range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plot/plot_scales.h"
#include "plot/scale_ticks.h"
#include "plot/spectrum_views.h"
#include "support/number_settings_fixture.h"
#include "support/plot_fixture.h"

namespace {

using PlotDescription::Description;
using PlotDescription::Mode;
using ScaleTicks::Unit;

// The least distance is in pixels, while the PlotScales tests below measure in twips, so they
// multiply it by kPixel: 60 · 15 = 900 twips.
constexpr double kLeast = ScaleTicks::kLeastSpacingPixels;

// The least step is the size of the range times 60 over the length, rounded up to the next 1, 2 or
// 5 times a power of ten: 30 · 60 / 1000 = 1.8 gives 2.
TEST(ScaleTicks, StepIsTheSmallestOneTwoOrFiveThatKeepsTheMarksApart)
{
    // The ends are in the scale's own unit and the length is in pixels; a step of 0 stands for a
    // scale without marks.
    struct Case {
        double from, to, length;
        double step;
    };
    // From 0 to 0.3 over 180 pixels the least step is 0.1, and a quotient a hair above it must not
    // jump to 0.2, while 60 / 59 = 1.017 is a real excess and goes on to 2. For 10 to -10 the size
    // counts, not the sign: 20 · 60 / 400 = 3 gives 5.
    const Case cases[] = {
        {0.0, 1.0, 1000.0, 0.1},        // at least 0.06 a mark
        {0.0, 30.0, 1000.0, 2.0},       // 1.8
        {0.0, 0.35, 1000.0, 0.05},      // 0.021
        {0.0, 1000.0, 1000.0, 100.0},   // 60
        {0.0, 1.0, 60.0, 1.0},          // exactly 60 pixels
        {0.0, 0.3, 180.0, 0.1},         // 0.1 but for rounding
        {0.0, 1.0, 59.0, 2.0},          // just short of 60
        {10.0, -10.0, 400.0, 5.0},      // either order
        {-120.0, 30.0, 200.0, 50.0},    // 45
        {0.0, 1e-6, 500.0, 2e-7},
        {3e5, 3e5 + 7e4, 1000.0, 5000.0},
        {1.0, 1.0, 1000.0, 0.0},        // no range
        {0.0, 1.0, 0.0, 0.0},           // no length
        {0.0, std::nan(""), 100.0, 0.0},
    };
    for (const Case& c : cases) {
        // The tolerance is relative, so that 2e-7 and 5000 are held equally tightly. For an
        // expected step of 0 it is 0 too, which demands exactly 0 and also fails on NaN.
        EXPECT_NEAR(ScaleTicks::stepFor(c.from, c.to, c.length, kLeast), c.step, 1e-12 * std::abs(c.step))
            << c.from << " to " << c.to << " over " << c.length;
    }
}

// The expected captions run from the first end to the second, so a falling range lists its highest
// value first.
struct Captions {
    double from, to, length;
    Unit unit;
    std::vector<std::string> english;
    std::vector<std::string> german;
};

TEST(ScaleTicks, MarksAreCaptionedInTheRegionalSettings)
{
    // The step sets the decimals for the whole scale: 0.35 · 60 / 1000 = 0.021 gives a step of
    // 0.05, so 0.2 reads "0.20". Marks are multiples of the step, not offsets from the first end:
    // 30 to -120 has a step of 50 and starts at 0. A mark on either end belongs to the scale, as
    // 0.55 does, and the middle mark of the last case must not read "-0.000".
    const Captions cases[] = {
        {0.2, 0.55, 1000.0, Unit::hertz,
         {"0.20 Hz", "0.25 Hz", "0.30 Hz", "0.35 Hz", "0.40 Hz", "0.45 Hz", "0.50 Hz", "0.55 Hz"},
         {"0,20 Hz", "0,25 Hz", "0,30 Hz", "0,35 Hz", "0,40 Hz", "0,45 Hz", "0,50 Hz", "0,55 Hz"}},
        {1.2, 3.0, 1000.0, Unit::seconds,
         {"1.2 s", "1.4 s", "1.6 s", "1.8 s", "2.0 s", "2.2 s", "2.4 s", "2.6 s", "2.8 s", "3.0 s"},
         {"1,2 s", "1,4 s", "1,6 s", "1,8 s", "2,0 s", "2,2 s", "2,4 s", "2,6 s", "2,8 s", "3,0 s"}},
        {0.0, 5000.0, 1000.0, Unit::plain,
         {"0", "500", "1,000", "1,500", "2,000", "2,500", "3,000", "3,500", "4,000", "4,500", "5,000"},
         {"0", "500", "1.000", "1.500", "2.000", "2.500", "3.000", "3.500", "4.000", "4.500", "5.000"}},
        {30.0, -120.0, 200.0, Unit::decibels, {"0 dB", "-50 dB", "-100 dB"}, {"0 dB", "-50 dB", "-100 dB"}},
        {225.0, -225.0, 400.0, Unit::degrees, {"200°", "100°", "0°", "-100°", "-200°"},
         {"200°", "100°", "0°", "-100°", "-200°"}},
        {-0.003, 0.003, 300.0, Unit::plain, {"-0.002", "0.000", "0.002"}, {"-0,002", "0,000", "0,002"}},
    };
    for (const Captions& c : cases) {
        for (const bool german : {false, true}) {
            const auto settings = german ? fixtures::german() : fixtures::english();
            const auto marks = ScaleTicks::ticks(c.from, c.to, c.length, kLeast, c.unit, settings);
            std::vector<std::string> captions;
            for (const auto& mark : marks) captions.push_back(mark.caption);
            // Comparing whole lists also checks the number of marks and their order.
            EXPECT_EQ(captions, german ? c.german : c.english) << c.from << " to " << c.to;
            // Each at its place along the axis, at least 60 pixels from the next.
            for (std::size_t i = 0; i < marks.size(); ++i) {
                // The differences keep their signs, so the formula holds for falling ranges too:
                // -50 on 30 to -120 over 200 pixels stands at -80 / -150 · 200 = 106.7.
                EXPECT_NEAR(marks[i].position, (marks[i].value - c.from) / (c.to - c.from) * c.length, 1e-9);
                if (i > 0) {
                    EXPECT_GE(marks[i].position - marks[i - 1].position, kLeast - 1e-9);
                }
            }
        }
    }
}

// No length is passed here, so the decimals must come from the two ends. The expected captions
// show the difference to two significant digits: 0.12352 - 0.12341 = 0.00011 takes five decimals,
// 3.0 - 1.2 = 1.8 takes one.
TEST(ScaleTicks, RangeCaptionTellsTheEndsApart)
{
    struct Case {
        double from, to;
        Unit unit;
        const char* english;
        const char* german;
    };
    // Both ends get the same number of decimals, hence "0.9990" beside "1.0001", and the unit
    // stands once, after the second. Equal ends have no difference to go by and are written
    // without decimals.
    const Case cases[] = {
        {0.2, 0.55, Unit::hertz, "0.20 – 0.55 Hz", "0,20 – 0,55 Hz"},
        {1.2, 3.0, Unit::seconds, "1.2 – 3.0 s", "1,2 – 3,0 s"},
        {10.0, 20.0, Unit::hertz, "10 – 20 Hz", "10 – 20 Hz"},
        {1000.0, 3000.0, Unit::hertz, "1,000 – 3,000 Hz", "1.000 – 3.000 Hz"},
        {0.12341, 0.12352, Unit::seconds, "0.12341 – 0.12352 s", "0,12341 – 0,12352 s"},
        {0.999, 1.0001, Unit::hertz, "0.9990 – 1.0001 Hz", "0,9990 – 1,0001 Hz"},
        {2.0, 2.0, Unit::hertz, "2 – 2 Hz", "2 – 2 Hz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleTicks::rangeCaption(c.from, c.to, c.unit, fixtures::english()), c.english);
        EXPECT_EQ(ScaleTicks::rangeCaption(c.from, c.to, c.unit, fixtures::german()), c.german);
    }
}

// The spectrum at N = 1001, fs = 30 (bars 17 twips apart) with a peak of 4.4, scaled by 4, and its
// samples.
Description plotOf(Mode mode)
{
    // One value is raised to 4.4 because it isn't whole: the bars are scaled by 4, so the peak
    // itself stands higher than a value of 4 would.
    Sequence values{};
    values.fill(1.0);
    values[3] = 4.4;
    return PlotDescription::describe(mode, values, mode == Mode::frequency ? 1000 : 1001, 1001, 30.0,
                                     fixtures::english(), fixtures::kPlotWidth, fixtures::kPlotHeight)
        .value();
}

// An inch has 1440 twips, and 1440 / 96 = 15.
constexpr double kPixel = 15.0;  // twips at 96 dots per inch

TEST(PlotScales, HorizontalMarksStandWhereTheirFrequenciesOrTimesAre)
{
    for (const Mode mode : {Mode::frequency, Mode::time}) {
        const Description plot = plotOf(mode);
        const PlotZoom::Frame frame = PlotZoom::frameOf(plot);
        // The second view is 800 twips wide. At 1001 / 30 · 17 = 567 twips per hertz that is about
        // 1.4 Hz, or about 1.6 s at 510 twips per second, so it needs a much finer step than the
        // whole plot.
        for (const PlotZoom::View view : {PlotZoom::whole(frame), PlotZoom::View{3000.0, 3800.0}}) {
            const auto marks = PlotScales::horizontalTicks(plot, frame, view, kPixel, fixtures::german());
            ASSERT_GE(marks.size(), 3u);
            for (std::size_t i = 0; i < marks.size(); ++i) {
                // The expected place takes the mark's value to its place on the plot and then
                // through the view to the screen, so a mark has to stay on its bar under zoom as
                // well.
                const double x = PlotZoom::toScreen(frame, view, PlotZoom::placeOf(plot, marks[i].value).value());
                EXPECT_NEAR(marks[i].position, x, 1e-6);
                EXPECT_GE(marks[i].value, 0.0);  // nothing before bar 0
                EXPECT_GE(marks[i].position, frame.left - 1e-6);
                EXPECT_LE(marks[i].position, frame.right + 1e-6);
                if (i > 0) {
                    EXPECT_GE(marks[i].position - marks[i - 1].position, kLeast * kPixel - 1e-6);
                }
            }
            // The check at the top of the loop that there are at least three marks also guards
            // back() here, which must not be called on an empty list.
            const std::string unit = mode == Mode::frequency ? " Hz" : " s";
            EXPECT_EQ(marks.back().caption.substr(marks.back().caption.size() - unit.size()), unit);
        }
        // The whole plot starts at 0 on bar 0, one step right of the axis.
        const auto all = PlotScales::horizontalTicks(plot, frame, PlotZoom::whole(frame), kPixel, fixtures::english());
        EXPECT_EQ(all.front().value, 0.0);
        EXPECT_NEAR(all.front().position, plot.layout.barX(0), 1e-9);
    }
    // The spectrum's whole plot: 0 to 25 Hz over 949 pixels, a mark every 2 Hz.
    const Description spectrum = plotOf(Mode::frequency);
    const PlotZoom::Frame frame = PlotZoom::frameOf(spectrum);
    // The least step is 25 · 60 / 949 = 1.58, which gives 2. The last mark is 24 Hz, since 26
    // would lie past the right end.
    const auto marks = PlotScales::horizontalTicks(spectrum, frame, PlotZoom::whole(frame), kPixel, fixtures::german());
    EXPECT_EQ(marks[1].caption, "2 Hz");
    EXPECT_EQ(marks.back().caption, "24 Hz");
}

TEST(PlotScales, VerticalMarksFollowTheViewsScale)
{
    const Description plot = plotOf(Mode::frequency);
    const double half = plot.layout.half();
    const double peak = 4.4;
    // Heights grow in proportion to the value, 0.8 of the half height for 4, so the peak of 4.4
    // stands at 0.88 of it. Decibels hang on this height, degrees on the one for a whole peak.
    const double reference = plot.layout.barHeight(peak);  // where the linear plot puts the peak
    const double phaseReference = SpectrumViews::phaseReferenceHeight(plot);  // a peak of 4 (whole)
    // If the two heights were equal, the cases below could not tell a scale that uses the wrong
    // one.
    ASSERT_NE(reference, phaseReference);
    struct Case {
        PlotScales::Vertical vertical;
        double value;
        double y;  // twips from the inner top
        const char* caption;
    };
    // The y values grow downwards from the inner top, with the axis at half. The decibel floor of
    // -120 lies on the axis, so -100 dB stands 20 / 120 of the reference above it; 180° takes the
    // full phase reference, so 100° takes 100 / 180 of it.
    const Case cases[] = {
        {PlotScales::Vertical::values, 4.0, half - half * 0.8, "4"},
        {PlotScales::Vertical::values, -2.0, half + half * 0.4, "-2"},
        {PlotScales::Vertical::decibels, 0.0, half - reference, "0 dB"},
        {PlotScales::Vertical::decibels, -100.0, half - reference * 20.0 / 120.0, "-100 dB"},
        {PlotScales::Vertical::degrees, 100.0, half - phaseReference * 100.0 / 180.0, "100°"},
        {PlotScales::Vertical::degrees, -100.0, half + phaseReference * 100.0 / 180.0, "-100°"},
    };
    for (const Case& c : cases) {
        const auto marks = PlotScales::verticalTicks(plot, c.vertical, peak, kPixel, fixtures::english());
        bool found = false;
        for (const auto& mark : marks) {
            EXPECT_GE(mark.position, -1e-9);
            EXPECT_LE(mark.position, plot.layout.innerHeight + 1e-9);
            if (mark.value == c.value) {
                found = true;
                EXPECT_NEAR(mark.position, c.y, 1e-9) << c.caption;
                EXPECT_EQ(mark.caption, c.caption);
            }
        }
        // Without this check a scale that lacks the expected mark would pass, because the
        // comparisons above run only for a mark with that value.
        EXPECT_TRUE(found) << c.caption;
    }
    // dB from the floor at the axis up, degrees within ±180 only.
    for (const auto& mark : PlotScales::verticalTicks(plot, PlotScales::Vertical::decibels, peak, kPixel, fixtures::english())) {
        EXPECT_GE(mark.value, -120.0);
        EXPECT_LE(mark.position, half + 1e-9);
    }
    for (const auto& mark : PlotScales::verticalTicks(plot, PlotScales::Vertical::degrees, peak, kPixel, fixtures::english())) {
        // The half height exceeds the phase reference and would reach 180 / 0.8 = 225°, so the
        // limit has to cut off a mark at 200°.
        EXPECT_LE(std::abs(mark.value), 180.0);
    }
    // A time plot has values, not dB or degrees.
    const Description time = plotOf(Mode::time);
    EXPECT_FALSE(PlotScales::verticalTicks(time, PlotScales::Vertical::values, peak, kPixel, fixtures::english()).empty());
    EXPECT_TRUE(PlotScales::verticalTicks(time, PlotScales::Vertical::decibels, peak, kPixel, fixtures::english()).empty());
}

TEST(PlotScales, ZoomedRangeIsCaptioned)
{
    const Description plot = plotOf(Mode::frequency);
    const PlotZoom::Frame frame = PlotZoom::frameOf(plot);
    // Neighbouring bars are 30 / 1001 Hz and 17 twips apart, so one hertz covers 1001 / 30 bars,
    // about 567 twips.
    const double perHertz = 1001.0 / 30.0 * 17.0;
    const double zero = plot.layout.barX(0);
    // The whole plot gets no range caption; only a zoomed view does.
    EXPECT_EQ(PlotScales::rangeCaption(plot, frame, PlotZoom::whole(frame), fixtures::english()), "");
    EXPECT_EQ(PlotScales::rangeCaption(plot, frame, {zero + 0.2 * perHertz, zero + 0.55 * perHertz}, fixtures::german()),
              "0,20 – 0,55 Hz");
    // From over the axis: from 0, where bar 0 stands.
    EXPECT_EQ(PlotScales::rangeCaption(plot, frame, {720.0, zero + 2.5 * perHertz}, fixtures::english()),
              "0.0 – 2.5 Hz");
    const Description time = plotOf(Mode::time);
    // In a time plot the bars are samples, 30 to the second, which makes 510 twips per second
    // whatever N is.
    const double perSecond = 30.0 * 17.0;
    EXPECT_EQ(PlotScales::rangeCaption(time, frame, {zero + 1.2 * perSecond, zero + 3.0 * perSecond}, fixtures::english()),
              "1.2 – 3.0 s");
}

}  // namespace
