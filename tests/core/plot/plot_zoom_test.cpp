// Zoom and pan of the plot's horizontal axis: the place under the pointer stays under it, the view
// stays between the whole plot and about 8 bars across and inside the plot, and a kept range in Hz
// or seconds comes back on a new plot where it still fits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "plot/plot_zoom.h"
#include "support/number_settings_fixture.h"
#include "support/plot_fixture.h"

namespace {

using PlotDescription::Description;
using PlotDescription::Mode;
using PlotZoom::Frame;
using PlotZoom::View;

// The plot a command draws: ones at every bar, N samples at fs (1000 bars for a spectrum).
Description plotOf(Mode mode, int n, double fs)
{
    Sequence ones{};
    ones.fill(1.0);
    const auto count = static_cast<std::int16_t>(mode == Mode::frequency ? 1000 : n);
    return PlotDescription::describe(mode, ones, count, static_cast<std::int16_t>(n), fs, fixtures::english(),
                                     fixtures::kPlotWidth, fixtures::kPlotHeight)
        .value();
}

// The spectrum at N = 1001, fs = 30: bars 17 twips apart, about a pixel.
const Description& spread()
{
    static const Description plot = plotOf(Mode::frequency, 1001, 30.0);
    return plot;
}

TEST(PlotZoom, FrameRunsFromTheAxisAcrossTheBars)
{
    struct Case {
        const char* what;
        Description plot;
        double left, right, narrowest;
    };
    const double width = fixtures::kPlotWidth;
    const Case cases[] = {
        {"17 twips a bar", spread(), 720, width, 8 * 17},
        {"500 twips a bar: 28 bars, 8 of them across at the closest", plotOf(Mode::time, 40, 1.0), 720, width, 4000},
        {"bars at one place (fs = 1000): nothing to zoom", plotOf(Mode::frequency, 1001, 1000.0), 720, width,
         width - 720},
        {"bars leftwards (fs < 0), left of the axis", plotOf(Mode::time, 10, -20.0), 0, 720, 8 * 25},
        {"a spectrum of no samples", plotOf(Mode::frequency, 0, 30.0), 720, width, width - 720},
    };
    for (const Case& c : cases) {
        const Frame frame = PlotZoom::frameOf(c.plot);
        EXPECT_EQ(frame.left, c.left) << c.what;
        EXPECT_EQ(frame.right, c.right) << c.what;
        EXPECT_EQ(frame.narrowest, c.narrowest) << c.what;
        EXPECT_EQ(frame.zoomable(), c.narrowest < c.right - c.left) << c.what;
    }
}

TEST(PlotZoom, TheWholePlotLeavesEveryPlaceWhereItIs)
{
    const Frame frame = PlotZoom::frameOf(spread());
    const View all = PlotZoom::whole(frame);
    for (const double x : {0.1, 720.0, 737.0, 1234.5678, 14955.9}) {
        EXPECT_EQ(PlotZoom::toScreen(frame, all, x), x);
        EXPECT_EQ(PlotZoom::toPlot(frame, all, x), x);
    }
    EXPECT_EQ(PlotZoom::magnification(frame, all), 1.0);
    EXPECT_EQ(PlotZoom::barWidth(3.0, 1.13, 1.0), 3.0);
}

// The spread plot's frame, its whole view and a view of 2000 twips of it.
class PlotZoomOfSpread : public ::testing::Test {
protected:
    const Frame frame = PlotZoom::frameOf(spread());
    const View all = PlotZoom::whole(frame);
    const View zoomedIn{3000.0, 5000.0};
};

TEST_F(PlotZoomOfSpread, ZoomKeepsThePlaceUnderTheAnchor)
{
    struct Case {
        View from;
        double factor;
        double anchor;  // a screen place
        double width;   // of the view after
    };
    const Case cases[] = {
        {all, 1.25, 800.0, frame.width() / 1.25},
        {all, 2.0, 7000.0, frame.width() / 2.0},
        {all, 4.0, 14000.0, frame.width() / 4.0},
        {zoomedIn, 1.25, 10000.0, 1600.0},
        {zoomedIn, 1.0 / 1.25, 5000.0, 2500.0},
        {zoomedIn, 10.0, 720.0, 200.0},
        {zoomedIn, 0.5, 7838.0, 4000.0},
    };
    for (const Case& c : cases) {
        const double place = PlotZoom::toPlot(frame, c.from, c.anchor);
        const View after = PlotZoom::zoomed(frame, c.from, c.factor, c.anchor);
        EXPECT_NEAR(after.width(), c.width, 1e-9) << c.factor << " at " << c.anchor;
        EXPECT_NEAR(PlotZoom::toScreen(frame, after, place), c.anchor, 1e-9) << c.factor << " at " << c.anchor;
        EXPECT_GE(after.left, frame.left);
        EXPECT_LE(after.right, frame.right);
    }
    // The wheel: a notch away from the user zooms in by the step, towards the user out.
    EXPECT_DOUBLE_EQ(PlotZoom::wheelFactor(120), PlotZoom::kStepFactor);
    EXPECT_DOUBLE_EQ(PlotZoom::wheelFactor(-240), 1.0 / (PlotZoom::kStepFactor * PlotZoom::kStepFactor));
    EXPECT_DOUBLE_EQ(PlotZoom::wheelFactor(60), std::sqrt(PlotZoom::kStepFactor));
}

TEST(PlotZoom, ZoomStopsAtEightBarsAndAtTheWholePlot)
{
    const Frame frame = PlotZoom::frameOf(spread());
    View view = PlotZoom::whole(frame);
    for (int i = 0; i < 100; ++i) view = PlotZoom::zoomed(frame, view, 2.0, 5000.0);
    EXPECT_NEAR(view.width(), 8 * 17, 1e-9);
    EXPECT_NEAR(PlotZoom::magnification(frame, view), frame.width() / (8 * 17), 1e-9);
    // Out again, by the other end: the whole plot itself, not a view that only nearly is.
    for (int i = 0; i < 100; ++i) view = PlotZoom::zoomed(frame, view, 0.5, 14000.0);
    EXPECT_TRUE(PlotZoom::isWhole(frame, view));
    EXPECT_EQ(PlotZoom::toScreen(frame, view, 1234.5), 1234.5);
    // Zoomed out near an end, the view keeps inside the plot and gives up the anchor.
    const View nearLeft = PlotZoom::zoomed(frame, {800.0, 2800.0}, 0.5, 14000.0);
    EXPECT_EQ(nearLeft.left, frame.left);
    EXPECT_NEAR(nearLeft.width(), 4000.0, 1e-9);
    // No zoom where the bars stand at one place, nor for a factor that is none.
    const Description onePlace = plotOf(Mode::frequency, 1001, 1000.0);
    const Frame still = PlotZoom::frameOf(onePlace);
    EXPECT_TRUE(PlotZoom::isWhole(still, PlotZoom::zoomed(still, PlotZoom::whole(still), 4.0, 5000.0)));
    for (const double none : {0.0, -2.0, std::nan(""), HUGE_VAL}) {
        EXPECT_EQ(PlotZoom::zoomed(frame, {3000.0, 5000.0}, none, 4000.0), (View{3000.0, 5000.0}));
    }
}

// In and out by the same steps about different anchors, the view comes back as wide as the frame
// but for rounding: that is the whole plot itself.
TEST(PlotZoom, InAndOutByTheSameStepsIsTheWholePlot)
{
    const Frame frame = PlotZoom::frameOf(spread());
    for (const double anchor : {800.0, 3333.3, 7777.7, 14900.0}) {
        View view = PlotZoom::whole(frame);
        for (int i = 0; i < 7; ++i) view = PlotZoom::zoomed(frame, view, PlotZoom::wheelFactor(120), anchor);
        for (int i = 0; i < 7; ++i) view = PlotZoom::zoomed(frame, view, PlotZoom::wheelFactor(-120), anchor + i * 91.0);
        EXPECT_TRUE(PlotZoom::isWhole(frame, view)) << anchor;
    }
}

// The bars worth computing of a zoomed plot: those in view and one beyond each edge.
TEST_F(PlotZoomOfSpread, InViewKeepsTheBarsInViewAndOneBeyondEachEdge)
{
    const Description& plot = spread();
    const Description everything = PlotZoom::inView(plot, frame, all);
    EXPECT_EQ(everything.firstBar, plot.firstBar);
    EXPECT_EQ(everything.barCount, plot.barCount);
    // Bar k stands at 720 + 17(k + 1): 3000 lies between bars 133 and 134, 5000 between 250 and 251.
    const Description shown = PlotZoom::inView(plot, frame, zoomedIn);
    EXPECT_EQ(shown.firstBar, 133);
    EXPECT_EQ(shown.lastBar(), 251);
    EXPECT_EQ(shown.values, plot.values);
    // At the end of the plot, no bar past the last drawn.
    const Description atEnd = PlotZoom::inView(plot, frame, {frame.right - 500.0, frame.right});
    EXPECT_EQ(atEnd.lastBar(), plot.lastBar());
    // Bars leftwards (fs < 0).
    const Description leftwards = plotOf(Mode::time, 30, -20.0);
    const Frame left = PlotZoom::frameOf(leftwards);
    const Description part = PlotZoom::inView(leftwards, left, {300.0, 500.0});
    // Bar k at 720 - 25(k + 1): 500 lies between bars 7 and 8, 300 between 15 and 16.
    EXPECT_EQ(part.firstBar, 7);
    EXPECT_EQ(part.lastBar(), 16);
}

TEST_F(PlotZoomOfSpread, BandFillsThePlotWithWhatLayBetweenItsEnds)
{
    struct Case {
        View from;
        double x0, x1;
        View expected;
    };
    const double mid = PlotZoom::toPlot(frame, zoomedIn, 8000.0);
    const Case cases[] = {
        {all, 2000.0, 6000.0, {2000.0, 6000.0}},
        {all, 6000.0, 2000.0, {2000.0, 6000.0}},  // dragged leftwards
        {all, 100.0, 3000.0, {720.0, 3000.0}},     // from over the axis: cut to the plot
        {all, 5000.0, 5010.0, {5005.0 - 68.0, 5005.0 + 68.0}},  // narrower than 8 bars: widened
        {all, 750.0, 760.0, {720.0, 720.0 + 136.0}},            // widened, and kept inside
        {zoomedIn, 720.0, fixtures::kPlotWidth, zoomedIn},
        {zoomedIn, 8000.0 - 500.0, 8000.0 + 500.0,
         {mid - 500.0 * 2000.0 / frame.width(), mid + 500.0 * 2000.0 / frame.width()}},
    };
    for (const Case& c : cases) {
        const View after = PlotZoom::band(frame, c.from, c.x0, c.x1);
        EXPECT_NEAR(after.left, c.expected.left, 1e-9) << c.x0 << " to " << c.x1;
        EXPECT_NEAR(after.right, c.expected.right, 1e-9) << c.x0 << " to " << c.x1;
    }
}

TEST(PlotZoom, PanFollowsTheDragAndStopsAtTheEnds)
{
    const Frame frame = PlotZoom::frameOf(spread());
    const View view{3000.0, 5000.0};
    struct Case {
        double distance;  // screen twips the pointer moved
        View expected;
    };
    const double perScreen = 2000.0 / frame.width();
    const Case cases[] = {
        {1000.0, {3000.0 - 1000.0 * perScreen, 5000.0 - 1000.0 * perScreen}},
        {-1000.0, {3000.0 + 1000.0 * perScreen, 5000.0 + 1000.0 * perScreen}},
        {1e9, {720.0, 2720.0}},
        {-1e9, {frame.right - 2000.0, frame.right}},
        {0.0, view},
        {std::nan(""), view},
    };
    for (const Case& c : cases) {
        const View after = PlotZoom::panned(frame, view, c.distance);
        EXPECT_NEAR(after.left, c.expected.left, 1e-9) << c.distance;
        EXPECT_NEAR(after.right, c.expected.right, 1e-9) << c.distance;
    }
    // What stood under the pointer goes with it.
    const View moved = PlotZoom::panned(frame, view, 300.0);
    EXPECT_NEAR(PlotZoom::toScreen(frame, moved, 4000.0), PlotZoom::toScreen(frame, view, 4000.0) + 300.0, 1e-9);
    // The whole plot has nowhere to go.
    EXPECT_TRUE(PlotZoom::isWhole(frame, PlotZoom::panned(frame, PlotZoom::whole(frame), 500.0)));
}

TEST(PlotZoom, BarsGrowWithTheirSpacingUpToAThirdOfIt)
{
    struct Case {
        double pen, spacing, magnification, width;
    };
    const Case cases[] = {
        {3.0, 1.13, 1.0, 3.0},             // the whole plot: today's pen
        {3.0, 33.3, 1.0, 3.0},             // even where a third of the spacing is wider
        {3.0, 1.13, 2.0, 3.0},             // bars still closer than the pen: never thinner
        {3.0, 33.3, 1.25, 3.75},           // grown with the magnification
        {3.0, 1.13, 100.0, 1.13 * 100.0 / 3.0},  // at most a third of the spacing
        {3.0, -1.13, 100.0, 1.13 * 100.0 / 3.0}, // bars leftwards
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PlotZoom::barWidth(c.pen, c.spacing, c.magnification), c.width, 1e-12)
            << c.spacing << " at " << c.magnification;
    }
}

TEST(PlotZoom, PlacesStandForHertzAndSecondsAsTheBarsDo)
{
    const Description time = plotOf(Mode::time, 40, 1.0);
    struct Case {
        const Description* plot;
        int bar;
        double value;
    };
    const Case cases[] = {
        {&spread(), 0, 0.0}, {&spread(), 7, 7 * 30.0 / 1001}, {&spread(), 850, 850 * 30.0 / 1001},
        {&time, 0, 0.0},     {&time, 27, 27.0},
    };
    for (const Case& c : cases) {
        const double x = c.plot->layout.barX(c.bar);
        EXPECT_NEAR(PlotZoom::valueAt(*c.plot, x).value(), c.value, 1e-12) << c.bar;
        EXPECT_NEAR(PlotZoom::placeOf(*c.plot, c.value).value(), x, 1e-9) << c.bar;
    }
    EXPECT_FALSE(PlotZoom::valueAt(plotOf(Mode::frequency, 1001, 1000.0), 800.0));  // no step
    EXPECT_FALSE(PlotZoom::valueAt(plotOf(Mode::frequency, 0, 30.0), 800.0));       // no spectrum
}

TEST(PlotZoom, ANewPlotKeepsTheRangeWhereItStillFits)
{
    const Frame frame = PlotZoom::frameOf(spread());
    // 2 to 5 Hz of the spectrum at N = 1001, fs = 30.
    const View view{spread().layout.barX(0) + 2.0 / 30.0 * 1001 * 17, spread().layout.barX(0) + 5.0 / 30.0 * 1001 * 17};
    const auto range = PlotZoom::rangeOf(spread(), frame, view);
    ASSERT_TRUE(range);
    EXPECT_NEAR(range->from, 2.0, 1e-12);
    EXPECT_NEAR(range->to, 5.0, 1e-12);
    EXPECT_FALSE(PlotZoom::rangeOf(spread(), frame, PlotZoom::whole(frame)));

    struct Case {
        const char* what;
        Description plot;
        bool kept;
    };
    const Case cases[] = {
        {"the same command", spread(), true},
        {"another N: other places, the same Hz", plotOf(Mode::frequency, 400, 30.0), true},
        {"another fs: 5 Hz is past the right edge", plotOf(Mode::frequency, 1001, 10.0), false},
        {"a Time Domain plot: seconds, not Hz", plotOf(Mode::time, 1001, 30.0), false},
        {"bars at one place", plotOf(Mode::frequency, 1001, 1000.0), false},
    };
    for (const Case& c : cases) {
        const Frame next = PlotZoom::frameOf(c.plot);
        const View shown = PlotZoom::viewFor(c.plot, next, range);
        EXPECT_EQ(!PlotZoom::isWhole(next, shown), c.kept) << c.what;
        if (c.kept) {
            EXPECT_NEAR(PlotZoom::valueAt(c.plot, shown.left).value(), 2.0, 1e-9) << c.what;
            EXPECT_NEAR(PlotZoom::valueAt(c.plot, shown.right).value(), 5.0, 1e-9) << c.what;
        }
    }
    // A range narrower than 8 bars of the new plot is widened about its middle.
    const Description coarse = plotOf(Mode::frequency, 20, 30.0);  // 1.5 Hz a bar
    const PlotZoom::ValueRange narrow{Mode::frequency, 20.0, 21.0};
    const View widened = PlotZoom::viewFor(coarse, PlotZoom::frameOf(coarse), narrow);
    EXPECT_NEAR(widened.width(), 8 * 17, 1e-9);
    EXPECT_NEAR(PlotZoom::valueAt(coarse, (widened.left + widened.right) / 2).value(), 20.5, 1e-9);
    // Left of bar 0 the range starts at 0 Hz.
    const auto fromAxis = PlotZoom::rangeOf(spread(), frame, {720.0, 2000.0});
    ASSERT_TRUE(fromAxis);
    EXPECT_EQ(fromAxis->from, 0.0);
}

}  // namespace
