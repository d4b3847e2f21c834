#include <gtest/gtest.h>

#include "analysis/sampling_math.h"
#include "support/number_settings_fixture.h"
#include "plot/plot_description.h"
#include "plot/plot_overlays.h"
#include "support/plot_fixture.h"

namespace {

using PlotDescription::Description;
using PlotDescription::Mode;
using fixtures::english;
using fixtures::german;

constexpr float kWidth = fixtures::kPlotWidth;
constexpr float kHeight = fixtures::kPlotHeight;
constexpr double kPixel = 15.0;

Sequence filled(double value, int count)
{
    Sequence s{};
    std::fill_n(s.begin(), count, value);
    return s;
}

Description plot(Mode mode, const Sequence& values, int count, int n, double fs)
{
    auto described = PlotDescription::describe(mode, values, static_cast<std::int16_t>(count),
                                                static_cast<std::int16_t>(n), fs, english(), kWidth, kHeight);
    EXPECT_TRUE(described.has_value());
    return described.value_or(Description{});
}

// Sample4's spectrum: N = 600 at fs = 25, 1000 bars 20 twips apart, of which 711 fit.
Description sample4Spectrum()
{
    Sequence values{};
    for (int k = 0; k < 1000; ++k) {
        values[k] = k % 600 == 6 || k % 600 == 594 ? 600.0 : 0.0;
    }
    return plot(Mode::frequency, values, 1000, 600, 25);
}

TEST(PlotDescription, KeepsTheBarsInView)
{
    const Description spectrum = sample4Spectrum();
    EXPECT_EQ(spectrum.layout.step, 20);
    EXPECT_EQ(spectrum.firstBar, 0);
    EXPECT_EQ(spectrum.barCount, 711);
    EXPECT_EQ(spectrum.layout.peak, 600.0);

    // Bars running left of the axis are in view down to the inner left edge.
    const Description leftward = plot(Mode::time, filled(1, 1001), 1001, 1001, -100);
    EXPECT_EQ(leftward.layout.step, -5);
    EXPECT_EQ(leftward.firstBar, 0);
    EXPECT_EQ(leftward.barCount, 144);

    EXPECT_EQ(plot(Mode::time, filled(1, 0), 0, 0, 5).barCount, 0);
    // Plots that show nothing have no bars to find; bars of 0 spread out, or stacked ones of a
    // height, still do.
    EXPECT_EQ(plot(Mode::frequency, filled(0, 1000), 1000, 0, 25).barCount, 0);
    EXPECT_EQ(plot(Mode::time, filled(0, 1001), 1001, 1001, 5000).barCount, 0);
    EXPECT_EQ(plot(Mode::time, filled(0, 20), 20, 20, 5).barCount, 20);
    EXPECT_EQ(plot(Mode::time, filled(1, 1001), 1001, 1001, 5000).barCount, 1001);
    EXPECT_EQ(plot(Mode::frequency, filled(0, 1000), 1000, 24, 25).barCount, 711);
    EXPECT_FALSE(PlotDescription::describe(Mode::time, filled(1, 4), 4, 4, 0, english(), kWidth, kHeight));
}

TEST(PlotDescription, PositionToNearestBar)
{
    struct Case {
        const char* name;
        Description plot;
        double x;
        std::optional<int> bar;
    };
    const Description spectrum = sample4Spectrum();
    const Description dense = plot(Mode::time, filled(1, 1001), 1001, 1001, 100);      // 5 twips apart
    const Description stacked = plot(Mode::time, filled(1, 1001), 1001, 1001, 5000);   // all at 720
    const Description leftward = plot(Mode::time, filled(1, 1001), 1001, 1001, -100);  // 715, 710, ...
    const Description empty = plot(Mode::time, filled(1, 0), 0, 0, 5);
    const Description time5Hz = plot(Mode::time, filled(1, 20), 20, 20, 5);  // 100 twips apart from 820
    const Case cases[] = {
        {"on a bar", spectrum, 860, 6},
        {"just short of half a step", spectrum, 869, 6},
        {"nearer the next", spectrum, 872, 7},
        {"left of the first", spectrum, 690, std::nullopt},
        {"last bar in view", spectrum, 14945, 710},
        {"right of the last", spectrum, 14980, 710},
        {"far right", spectrum, 15100, std::nullopt},
        {"three pixels at least", dense, 780, 11},
        {"dense, beyond three pixels", dense, 600, std::nullopt},
        {"stacked names the first", stacked, 730, 0},
        {"stacked, too far", stacked, 800, std::nullopt},
        {"leftward", leftward, 700, 3},
        {"leftward, right of the axis", leftward, 800, std::nullopt},
        {"no bars", empty, 740, std::nullopt},
        {"exactly at the reach", spectrum, 740 - 3 * kPixel, 0},
        {"just beyond the reach", spectrum, 740 - 3 * kPixel - 0.01, std::nullopt},
        {"exactly half a wide step", time5Hz, 1170, 4},
        {"at half a wide step left of the first", time5Hz, 770, 0},
        {"just beyond half a wide step", time5Hz, 769.99, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlotDescription::barAt(c.plot, c.x, 3 * kPixel), c.bar) << c.name;
    }
}

TEST(PlotDescription, Readouts)
{
    Sequence sample1 = filled(4, 20);
    sample1[3] = 2.631;
    const Description time = plot(Mode::time, sample1, 20, 20, 5);
    const Description spectrum = sample4Spectrum();
    Description grouped = spectrum;
    grouped.values[6] = 1234.5;
    const Description stacked = plot(Mode::time, filled(1, 1001), 1001, 1001, 5000);
    const Description leftward = plot(Mode::time, filled(-1, 1001), 1001, 1001, -100);
    const Description noValues = plot(Mode::frequency, filled(0, 1000), 1000, 0, 25);
    const Description thirds = plot(Mode::time, filled(1, 20), 20, 20, 3);
    const Description elevenHz = plot(Mode::frequency, filled(0, 1000), 1000, 24, 11);
    struct Case {
        const Description* plot;
        int bar;
        NumberText::NumberSettings settings;
        const char* text;
    };
    const Case cases[] = {
        {&time, 3, english(), "n = 3   x[3] = 2.63   t = 0.6 s"},
        {&time, 3, german(), "n = 3   x[3] = 2,63   t = 0,6 s"},
        {&spectrum, 6, english(), "k = 6   F[6] = 600.00   f = 0.25 Hz"},
        {&spectrum, 6, german(), "k = 6   F[6] = 600,00   f = 0,25 Hz"},
        {&grouped, 6, german(), "k = 6   F[6] = 1.234,50   f = 0,25 Hz"},
        {&spectrum, 300, english(), "k = 300   F[300] = 0.00   f = 12.5 Hz"},
        {&spectrum, 594, english(), "k = 594   F[594] = 600.00   f = 24.75 Hz   mirror of k' = 6 at f = -0.25 Hz"},
        {&spectrum, 594, german(), "k = 594   F[594] = 600,00   f = 24,75 Hz   mirror of k' = 6 at f = -0,25 Hz"},
        {&spectrum, 606, english(), "k = 606   F[606] = 600.00   f = 25.25 Hz   repeats F[6] (every 600 bins = fs)"},
        {&spectrum, 600, english(), "k = 600   F[600] = 0.00   f = 25 Hz   repeats F[0] (every 600 bins = fs)"},
        {&stacked, 0, english(), "n = 0   x[0] = 1.00   t = 0 s   (1001 bars at this place)"},
        {&leftward, 2, english(), "n = 2   x[2] = -1.00   t = -0.02 s"},
        {&noValues, 3, english(), "k = 3   F[3] = 0.00"},
        // Times and frequencies to six significant digits, in each of the four settings.
        {&elevenHz, 1, english(), "k = 1   F[1] = 0.00   f = 0.458333 Hz"},
        {&elevenHz, 1, german(), "k = 1   F[1] = 0,00   f = 0,458333 Hz"},
        {&elevenHz, 1, fixtures::french(), "k = 1   F[1] = 0,00   f = 0,458333 Hz"},
        {&elevenHz, 1, fixtures::turkish(), "k = 1   F[1] = 0,00   f = 0,458333 Hz"},
        {&elevenHz, 13, english(), "k = 13   F[13] = 0.00   f = 5.95833 Hz   mirror of k' = 11 at f = -5.04167 Hz"},
        {&thirds, 1, english(), "n = 1   x[1] = 1.00   t = 0.333333 s"},
        {&thirds, 2, german(), "n = 2   x[2] = 1,00   t = 0,666667 s"},
        // Two or more periods out a bar still repeats the one of its remainder.
        {&elevenHz, 50, english(), "k = 50   F[50] = 0.00   f = 22.9167 Hz   repeats F[2] (every 24 bins = fs)"},
        {&elevenHz, 48, english(), "k = 48   F[48] = 0.00   f = 22 Hz   repeats F[0] (every 24 bins = fs)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlotDescription::readout(*c.plot, c.bar, c.settings), c.text);
    }
}

std::vector<std::pair<double, std::string>> marks(const Description& plot, double minimumGap = 0.0)
{
    std::vector<std::pair<double, std::string>> out;
    for (const PlotOverlays::Mark& mark : PlotOverlays::aliasingMarks(plot, minimumGap)) {
        out.emplace_back(mark.x, mark.caption);
    }
    return out;
}

TEST(AliasingMarks, AtHalfAndWholeMultiplesOfN)
{
    using Marks = std::vector<std::pair<double, std::string>>;
    // Sample4: fs/2 at k = 300 and fs at k = 600; 3fs/2 at k = 900 is past the last bar in view.
    EXPECT_EQ(marks(sample4Spectrum()), (Marks{{6740, "fs/2"}, {12740, "fs"}}));

    // N = 100 at fs = 100: every bar in view, marks up to k = 950.
    const Marks dense = marks(plot(Mode::frequency, filled(1, 1000), 1000, 100, 100));
    ASSERT_EQ(dense.size(), 19u);
    EXPECT_EQ(dense[0], (std::pair<double, std::string>{720 + 51 * 5, "fs/2"}));
    EXPECT_EQ(dense[1].second, "fs");
    EXPECT_EQ(dense[2].second, "3fs/2");
    EXPECT_EQ(dense[3].second, "2fs");
    EXPECT_EQ(dense[18], (std::pair<double, std::string>{720 + 951 * 5, "19fs/2"}));

    // An odd N puts fs/2 between two bars; a negative fs runs the marks left.
    const Marks leftward = marks(plot(Mode::frequency, filled(1, 1000), 1000, 5, -100));
    ASSERT_EQ(leftward.size(), 57u);
    EXPECT_EQ(leftward[0], (std::pair<double, std::string>{720 - 3.5 * 5, "fs/2"}));
    EXPECT_EQ(leftward[1], (std::pair<double, std::string>{720 - 6 * 5, "fs"}));

    EXPECT_TRUE(marks(plot(Mode::frequency, filled(0, 1000), 1000, 0, 25)).empty());
    EXPECT_TRUE(marks(plot(Mode::time, filled(1, 600), 600, 600, 25)).empty());

    // The last bar in view (k = 710) standing on fs gets its mark.
    const Marks onTheLast = marks(plot(Mode::frequency, filled(1, 1000), 1000, 710, 25));
    ASSERT_EQ(onTheLast.size(), 2u);
    EXPECT_EQ(onTheLast[1], (std::pair<double, std::string>{720 + 711 * 20, "fs"}));
}

// Marks closer than the gap are thinned to every m-th, the first m that keeps them the gap apart.
TEST(AliasingMarks, CloserThanTheGapEveryMthOnly)
{
    using Marks = std::vector<std::pair<double, std::string>>;
    const double gap = 6 * kPixel;  // 90 twips
    // N = 1 at fs = 100: a mark every half bar, 2.5 twips apart; m = 36 keeps them 90 twips apart.
    const Marks everyHalf = marks(plot(Mode::frequency, filled(1, 1000), 1000, 1, 100), gap);
    ASSERT_FALSE(everyHalf.empty());
    EXPECT_EQ(everyHalf[0], (std::pair<double, std::string>{720 + 19 * 5, "18fs"}));
    EXPECT_EQ(everyHalf[1].second, "36fs");
    for (std::size_t i = 1; i < everyHalf.size(); ++i) {
        EXPECT_EQ(everyHalf[i].first - everyHalf[i - 1].first, 90.0);
    }
    EXPECT_EQ(everyHalf.size(), 55u);  // k = 18 .. 990 of bars 0 .. 999
    // Just far enough apart: none left out. N = 36 at fs = 100 puts them exactly 90 twips apart.
    EXPECT_EQ(marks(plot(Mode::frequency, filled(1, 1000), 1000, 36, 100), gap),
              marks(plot(Mode::frequency, filled(1, 1000), 1000, 36, 100)));
    // N = 35: 87.5 twips apart, so every second: fs, 2fs, ...
    const Marks second = marks(plot(Mode::frequency, filled(1, 1000), 1000, 35, 100), gap);
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[0].second, "fs");
    EXPECT_EQ(second[1].second, "2fs");
    // Bars all at one place: one mark.
    EXPECT_EQ(marks(plot(Mode::frequency, filled(1, 1000), 1000, 4, 5000), gap).size(), 1u);
}

TEST(AliasingMarks, CaptionsOnlyWhereTheyDoNotTouch)
{
    const std::vector<double> x = {0, 10, 20, 30, 40, 95};
    const std::vector<double> widths = {12, 12, 12, 12, 12, 12};
    // Offset 3, gap 6: 3..15 shown, then free from 21; 13 no; 23..35 shown; 33 no; 43..55 shown;
    // 98..110 runs past 100.
    EXPECT_EQ(PlotOverlays::shownCaptions(x, widths, 100, 3, 6), (std::vector<bool>{true, false, true, false, true, false}));
    // Touching exactly is allowed at the gap, not closer.
    EXPECT_EQ(PlotOverlays::shownCaptions({0, 18}, {12, 12}, 100, 3, 6), (std::vector<bool>{true, true}));
    EXPECT_EQ(PlotOverlays::shownCaptions({0, 17.5}, {12, 12}, 100, 3, 6), (std::vector<bool>{true, false}));
    EXPECT_EQ(PlotOverlays::shownCaptions({-5, 0}, {12, 12}, 100, 3, 6), (std::vector<bool>{false, true}));
    // A blocked span (the legend) keeps the gap too: 3..15 and 43..55 clear of 21..37, 23..35 not.
    EXPECT_EQ(PlotOverlays::shownCaptions({0, 20, 40}, {12, 12, 12}, 100, 3, 6, {{21, 37}}),
              (std::vector<bool>{true, false, true}));
    EXPECT_EQ(PlotOverlays::shownCaptions({0, 40}, {12, 12}, 100, 3, 6, {{21, 37.5}}),
              (std::vector<bool>{true, false}));
}

Terms::TermList terms(std::initializer_list<Terms::Term> list)  // magnitude, code, period
{
    return list;
}

// The first count terms of a table.
Terms::TermSpan first(const Terms::TermList& table, std::size_t count)
{
    return Terms::TermSpan(table).first(count);
}

TEST(AnalogueSignal, PassesThroughEverySample)
{
    // Sample2's terms at N = 10, fs = 5: bars 100 twips apart, so seven points a step.
    const Terms::TermList table = terms({{1, kDc, 1}, {2, kCos, 4}, {1, kSin, 8}});
    const Sequence samples = SamplingMath::sampleInput(table, 10, 5).value();
    const Description time = plot(Mode::time, samples, 10, 10, 5);
    const std::vector<PlotOverlays::Polyline> curve = PlotOverlays::analogueSignal(time, table, kPixel);
    ASSERT_EQ(curve.size(), 1u);
    ASSERT_EQ(curve[0].size(), 9u * 7u + 1u);
    for (int n = 0; n < 10; ++n) {
        const PlotOverlays::Point p = curve[0][7 * n];
        EXPECT_EQ(SamplingMath::signalAt(table, n, 5), samples[n]);
        EXPECT_EQ(p.x, time.layout.barX(n));
        EXPECT_EQ(p.y, time.layout.half() - time.layout.barHeight(samples[n])) << n;
    }
    // Between samples the curve follows the signal, not a straight line.
    EXPECT_NE(curve[0][3].y, (curve[0][0].y + curve[0][7].y) / 2);

    // Bars closer than a pixel: one point a bar.
    const Description dense = plot(Mode::time, samples, 10, 10, 100);
    EXPECT_EQ(PlotOverlays::analogueSignal(dense, table, kPixel)[0].size(), 10u);
}

// A second curve is taken from the cache only while the terms and places are the same.
TEST(AnalogueSignal, CachedValuesAreTheFreshOnesAndFollowAnEditedTerm)
{
    Terms::TermList table = terms({{1, kDc, 1}, {2, kCos, 4}, {1, kSin, 8}});
    const Sequence samples = SamplingMath::sampleInput(table, 10, 5).value();
    const Description time = plot(Mode::time, samples, 10, 10, 5);
    const auto ys = [](const std::vector<PlotOverlays::Polyline>& curve) {
        std::vector<double> out;
        for (const auto& p : curve.at(0)) out.push_back(p.y);
        return out;
    };
    PlotOverlays::CurveCache cache;
    const auto fresh = ys(PlotOverlays::analogueSignal(time, table, kPixel));
    EXPECT_EQ(ys(PlotOverlays::analogueSignal(time, table, kPixel, &cache)), fresh);
    EXPECT_EQ(ys(PlotOverlays::analogueSignal(time, table, kPixel, &cache)), fresh);

    table[1].period = 5;  // edited in place: same count, other values
    EXPECT_EQ(ys(PlotOverlays::analogueSignal(time, table, kPixel, &cache)),
              ys(PlotOverlays::analogueSignal(time, table, kPixel)));
    EXPECT_NE(ys(PlotOverlays::analogueSignal(time, table, kPixel, &cache)), fresh);
    EXPECT_EQ(ys(PlotOverlays::analogueSignal(time, first(table, 2), kPixel, &cache)),
              ys(PlotOverlays::analogueSignal(time, first(table, 2), kPixel)));
    const Description faster = plot(Mode::time, samples, 10, 10, 7);
    EXPECT_EQ(ys(PlotOverlays::analogueSignal(faster, first(table, 2), kPixel, &cache)),
              ys(PlotOverlays::analogueSignal(faster, first(table, 2), kPixel)));
}

// A zoomed curve panned and zoomed further on a grid of a power of two points a step: the values
// the cache keeps for places it had and those it computes are the fresh ones, bit for bit.
TEST(AnalogueSignal, CachedValuesAtOtherPlacesOfTheSameSignalAreTheFreshOnes)
{
    const Terms::TermList table = terms({{1, kDc, 1}, {2, kCos, 4}, {1, kSin, 8}, {0.5, kCos, 2.7}});
    const Sequence samples = SamplingMath::sampleInput(table, 200, 25).value();
    const Description time = plot(Mode::time, samples, 200, 200, 25);  // 20 twips a step
    const auto points = [](const std::vector<PlotOverlays::Polyline>& curve) {
        std::vector<std::pair<double, double>> out;
        for (const auto& run : curve) {
            for (const auto& p : run) out.emplace_back(p.x, p.y);
        }
        return out;
    };
    struct Shown {
        int first, count;
        double perStep;
    };
    // Panned right and left, zoomed in (8 then 16 points a step) and out again.
    const Shown views[] = {{40, 30, 4}, {46, 30, 4}, {34, 30, 4}, {40, 15, 8}, {44, 8, 16}, {30, 60, 2}, {0, 200, 1}};
    PlotOverlays::CurveCache cache;
    for (const Shown& v : views) {
        Description part = time;
        part.firstBar = v.first;
        part.barCount = v.count;
        const double pixel = 20.0 / v.perStep;
        EXPECT_EQ(points(PlotOverlays::analogueSignal(part, table, pixel, &cache)),
                  points(PlotOverlays::analogueSignal(part, table, pixel)))
            << v.first << " " << v.count << " " << v.perStep;
    }
}

TEST(AnalogueSignal, NothingToDraw)
{
    const Terms::TermList table = terms({{2, kCos, 4}});
    const Terms::TermList broken = terms({{2, kCos, 0}, {1, kDc, 1}});  // a period of 0 is no number at all
    const Sequence samples = filled(1, 4);
    EXPECT_TRUE(PlotOverlays::analogueSignal(plot(Mode::time, samples, 4, 4, 5), broken, kPixel).empty());
    EXPECT_TRUE(PlotOverlays::analogueSignal(plot(Mode::frequency, samples, 4, 4, 5), table, kPixel).empty());
    EXPECT_TRUE(PlotOverlays::analogueSignal(plot(Mode::time, samples, 0, 0, 5), table, kPixel).empty());
    const std::vector<PlotOverlays::Polyline> one =
        PlotOverlays::analogueSignal(plot(Mode::time, samples, 1, 1, 5), table, kPixel);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].size(), 1u);
}

}  // namespace
