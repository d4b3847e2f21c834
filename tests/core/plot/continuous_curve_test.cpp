// The continuous spectrum beneath the bars: it passes through every bar's top (within a pixel) and
// its repetitions past N, at the whole plot and zoomed, on the magnitude and the decibel scale, for
// the plain and the windowed samples; a point a pixel column and never fewer than 8 a bin.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "analysis/continuous_spectrum.h"
#include "analysis/dft_math.h"
#include "analysis/spectrum.h"
#include "analysis/window_functions.h"
#include "plot/continuous_curve.h"
#include "plot/spectrum_views.h"
#include "support/number_settings_fixture.h"
#include "support/plot_fixture.h"
#include "support/tone_fixture.h"

namespace {

using ContinuousCurve::Level;
using PlotDescription::Description;
using PlotDescription::Mode;

constexpr double kPixel = 15.0;  // twips at 96 dots per inch

// A tone between bins and a second one at a bin, N = 100 at fs = 30: 1000 bars 17 twips apart,
// the spectrum repeated eight times over.
struct Spectrum100 {
    static constexpr int n = 100;
    Sequence x{};
    Spectrum::Parts plain;
    Description plot;

    Spectrum100()
    {
        const Sequence a = fixtures::tone(3.0, 10.5, n);
        const Sequence b = fixtures::tone(0.5, 31, n, 0.3);
        for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = a[static_cast<std::size_t>(i)] + b[static_cast<std::size_t>(i)];
        plain.noOfSample = n;
        plain.magnitudes = DFTMath::calculateDFT(x, n, &plain.sums).value();
        plot = PlotDescription::describe(Mode::frequency, plain.magnitudes, 1000, n, 30.0, fixtures::english(),
                                         fixtures::kPlotWidth, fixtures::kPlotHeight)
                   .value();
    }
};

// The curve's points by their x, to find the one at a bar's place.
std::map<double, double> pointsOf(const std::vector<PlotOverlays::Polyline>& curve)
{
    std::map<double, double> points;
    for (const auto& run : curve) {
        for (const auto& p : run) points[p.x] = p.y;
    }
    return points;
}

double yNear(const std::map<double, double>& points, double x)
{
    const auto at = points.lower_bound(x - 1e-6);
    EXPECT_TRUE(at != points.end() && std::abs(at->first - x) < 1e-6) << "no point at " << x;
    return at != points.end() ? at->second : NAN;
}

TEST(ContinuousCurve, PassesThroughEveryBarsTopAndItsRepetitions)
{
    const Spectrum100 s;
    const PlotZoom::Frame frame = PlotZoom::frameOf(s.plot);
    const double peak = Spectrum::peakOf(s.plain);
    const auto decibels = SpectrumViews::scene(s.plot, SpectrumViews::View::decibels, s.plain, nullptr);
    for (const PlotZoom::View view : {PlotZoom::whole(frame), PlotZoom::View{2000.0, 3000.0}}) {
        for (const Level level : {Level::magnitude, Level::decibels}) {
            const auto points = pointsOf(ContinuousCurve::curve(s.plot, frame, view, s.x, s.n, level, peak, kPixel));
            int checked = 0;
            for (int k = s.plot.firstBar; k <= s.plot.lastBar(); ++k) {
                const double x = PlotZoom::toScreen(frame, view, s.plot.layout.barX(k));
                if (x < frame.left || x > frame.right) continue;
                const double top = level == Level::magnitude
                                       ? s.plot.layout.half() - s.plot.layout.barHeight(s.plain.magnitudes[static_cast<std::size_t>(k)])
                                       : decibels.barTops[static_cast<std::size_t>(k)].value();
                ASSERT_NEAR(yNear(points, x), top, kPixel) << "bar " << k;
                ++checked;
            }
            EXPECT_GT(checked, view == PlotZoom::whole(frame) ? 800 : 50);
        }
    }
}

TEST(ContinuousCurve, TheWindowedLineMeetsTheWindowsMarks)
{
    const Spectrum100 s;
    const PlotZoom::Frame frame = PlotZoom::frameOf(s.plot);
    const double peak = Spectrum::peakOf(s.plain);
    for (const WindowFunctions::WindowFunction kind : {WindowFunctions::WindowFunction::hann, WindowFunctions::WindowFunction::hamming, WindowFunctions::WindowFunction::blackman}) {
        const auto windowed = WindowFunctions::windowed(kind, s.x, s.n);
        ASSERT_TRUE(windowed);
        for (const auto view : {SpectrumViews::View::magnitude, SpectrumViews::View::decibels}) {
            const auto marks = SpectrumViews::scene(s.plot, view, s.plain, &*windowed);
            const Level level = view == SpectrumViews::View::magnitude ? Level::magnitude : Level::decibels;
            const auto drawn =
                ContinuousCurve::lines(s.plot, frame, PlotZoom::whole(frame), s.x, s.n, kind, level, peak, kPixel);
            const auto points = pointsOf(drawn.windowed);
            for (int k = 0; k <= s.plot.lastBar(); ++k) {
                ASSERT_NEAR(yNear(points, s.plot.layout.barX(k)), marks.windowLevels[static_cast<std::size_t>(k)].value(),
                            kPixel)
                    << WindowFunctions::nameOf(kind) << ", bar " << k;
            }
        }
    }
}

// The windowed line from the plain values a bin or two aside is the line of the windowed samples'
// own transform; the plain line is the plain one's. Where a window is no sum of a few terms over
// the samples (N < 5), the windowed samples' own is drawn.
TEST(ContinuousCurve, BothLinesComeFromOneEvaluation)
{
    const Spectrum100 s;
    const Sequence few = fixtures::tone(2.0, 1.3, 4);
    const Description small = PlotDescription::describe(Mode::frequency, DFTMath::calculateDFT(few, 4).value(), 1000, 4,
                                                        30.0, fixtures::english(), fixtures::kPlotWidth,
                                                        fixtures::kPlotHeight)
                                  .value();
    struct Case {
        const Description* plot;
        const Sequence* x;
        int n;
        PlotZoom::View view;
    };
    const Case cases[] = {{&s.plot, &s.x, s.n, {0.0, 0.0}}, {&s.plot, &s.x, s.n, {2000.0, 2300.0}},
                          {&small, &few, 4, {0.0, 0.0}}};
    for (const Case& c : cases) {
        const PlotZoom::Frame frame = PlotZoom::frameOf(*c.plot);
        const PlotZoom::View view = c.view.width() > 0 ? c.view : PlotZoom::whole(frame);
        for (const WindowFunctions::WindowFunction kind : {WindowFunctions::WindowFunction::none, WindowFunctions::WindowFunction::hann, WindowFunctions::WindowFunction::hamming,
                                         WindowFunctions::WindowFunction::blackman}) {
            const auto drawn = ContinuousCurve::lines(*c.plot, frame, view, *c.x, c.n, kind, Level::magnitude, 1.0, kPixel);
            const auto plain = ContinuousCurve::curve(*c.plot, frame, view, *c.x, c.n, Level::magnitude, 1.0, kPixel);
            const auto weighted = ContinuousSpectrum::windowedSamples(kind, *c.x, c.n);
            const auto own = kind == WindowFunctions::WindowFunction::none
                                 ? std::vector<PlotOverlays::Polyline>{}
                                 : ContinuousCurve::curve(*c.plot, frame, view, *weighted, c.n, Level::magnitude, 1.0, kPixel);
            for (const auto& [line, expected] : {std::pair{&drawn.plain, &plain}, std::pair{&drawn.windowed, &own}}) {
                ASSERT_EQ(line->size(), expected->size()) << WindowFunctions::nameOf(kind);
                for (std::size_t r = 0; r < line->size(); ++r) {
                    ASSERT_EQ((*line)[r].size(), (*expected)[r].size());
                    for (std::size_t i = 0; i < (*line)[r].size(); ++i) {
                        EXPECT_EQ((*line)[r][i].x, (*expected)[r][i].x);
                        ASSERT_NEAR((*line)[r][i].y, (*expected)[r][i].y, 1.0) << WindowFunctions::nameOf(kind) << ", point " << i;
                    }
                }
            }
        }
    }
}

TEST(ContinuousCurve, HasAPointAPixelColumnAndAtLeastEightABin)
{
    const Spectrum100 s;
    const PlotZoom::Frame frame = PlotZoom::frameOf(s.plot);
    struct Case {
        PlotZoom::View view;
        long perBin;
    };
    const Case cases[] = {
        {PlotZoom::whole(frame), 8},                // bars a pixel apart: eight a bin
        {{720.0, 720.0 + frame.width() / 4.0}, 8},  // 4.5 pixels a bin
        {{3000.0, 3000.0 + 8 * 17.0}, 119},         // 8 bars over 949 pixels
    };
    for (const Case& c : cases) {
        const auto sampling = ContinuousCurve::samplingOf(s.plot, frame, c.view, kPixel);
        ASSERT_TRUE(sampling);
        EXPECT_EQ(sampling->perBin, c.perBin);
        const auto curve = ContinuousCurve::curve(s.plot, frame, c.view, s.x, s.n, Level::magnitude, 1.0, kPixel);
        ASSERT_EQ(curve.size(), 1u);
        EXPECT_EQ(static_cast<long>(curve[0].size()), sampling->points());
        // From a bar at or left of the view's left edge (or bar 0) to one at or right of its
        // right edge (or the last bar).
        EXPECT_LE(curve[0].front().x,
                  std::max(frame.left, PlotZoom::toScreen(frame, c.view, s.plot.layout.barX(0))) + 1e-9);
        EXPECT_GE(curve[0].back().x, std::min(frame.right, PlotZoom::toScreen(frame, c.view, s.plot.layout.barX(s.plot.lastBar()))) - 1e-9);
        for (std::size_t i = 1; i < curve[0].size(); ++i) {
            ASSERT_LE(curve[0][i].x - curve[0][i - 1].x, kPixel + 1e-9);
        }
    }
    // None on a time plot, nor for a pixel of no size.
    const Description time = PlotDescription::describe(Mode::time, s.x, s.n, s.n, 30.0, fixtures::english(),
                                                       fixtures::kPlotWidth, fixtures::kPlotHeight)
                                 .value();
    EXPECT_FALSE(ContinuousCurve::samplingOf(time, PlotZoom::frameOf(time), PlotZoom::whole(PlotZoom::frameOf(time)), kPixel));
    EXPECT_FALSE(ContinuousCurve::samplingOf(s.plot, frame, PlotZoom::whole(frame), 0.0));
    EXPECT_TRUE(ContinuousCurve::curve(time, frame, PlotZoom::whole(frame), s.x, s.n, Level::magnitude, 1.0, kPixel).empty());
}

}  // namespace
