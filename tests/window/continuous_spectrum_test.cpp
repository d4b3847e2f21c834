// The continuous spectrum beneath the bars on the real window: "Show Continuous Spectrum" off at
// start and usable on Frequency Domain plots only; the line passes through every bar's top and
// repeats with the bars past N, at the whole plot and zoomed, in the Magnitude and the dB view;
// the windowed signal's line through the window's outline; the readout and the result file as they
// were.
#include <QApplication>
#include <QClipboard>
#include <cmath>
#include <map>

#include "support/plot_window_fixture.h"

namespace {

class ContinuousSpectrumTest : public PlotWindowTest {
protected:
    // 1COS(2πn/3.0476) over 64 samples at fs = 2: 10.5 cycles, a tone between bins 10 and 11;
    // 57 bars in view, 250 twips apart.
    void toneBetweenBins()
    {
        type(QStringLiteral("txtMagnitude"), QStringLiteral("1"));
        type(QStringLiteral("txtPeriod"), QStringLiteral("3.0476"));
        click(QStringLiteral("cmdAdd"));
        type(QStringLiteral("txtNoOfSample"), QStringLiteral("64"));
        type(QStringLiteral("txtSamplingFrequency"), QStringLiteral("2"));
        click(QStringLiteral("cmdFrequencyDomain"));
        ASSERT_TRUE(messages_.empty());
    }
    // A line's points in the plot's pixels, by x.
    std::map<double, double> linePixels(const std::vector<PlotOverlays::Polyline>& line) const
    {
        const PlotMapping map = plot()->mapping();
        std::map<double, double> points;
        for (const auto& run : line) {
            for (const auto& p : run) points[map.screenX(p.x)] = map.y(p.y);
        }
        return points;
    }
    // The line's height at x (in the plot's pixels from the inner left edge), where it has a point.
    static std::optional<double> at(const std::map<double, double>& points, double x)
    {
        const auto found = points.lower_bound(x - 1e-6);
        if (found == points.end() || std::abs(found->first - x) > 1e-6) return std::nullopt;
        return found->second;
    }
    // The bars in view, with the x of their places in the plot's pixels from the inner left edge.
    std::vector<std::pair<int, double>> barsInView() const
    {
        std::vector<std::pair<int, double>> bars;
        const PlotMapping map = plot()->mapping();
        const auto& plotted = *plotState()->description();
        for (int k = plotted.firstBar; k <= plotted.lastBar(); ++k) {
            const double place = plotted.layout.barX(k);
            if (map.shows(place)) bars.emplace_back(k, map.x(place));
        }
        return bars;
    }
};

TEST_F(ContinuousSpectrumTest, TheEntryIsOffAtStartAndActsOnSpectraOnly)
{
    QAction* shown = entry("actShowContinuousSpectrum");
    EXPECT_FALSE(shown->isChecked());
    EXPECT_FALSE(shown->isEnabled()) << "without a plot";
    sampleThen("mnuSample2", "cmdTimeDomain");
    EXPECT_FALSE(shown->isEnabled()) << "Time Domain";
    click(QStringLiteral("cmdFrequencyDomain"));
    ASSERT_TRUE(shown->isEnabled());
    EXPECT_TRUE(plot()->scene().continuous.plain.empty());
    const std::optional<QByteArray> file = resultFile();
    const QString readout = spoken(3);
    shown->setChecked(true);
    EXPECT_FALSE(plot()->scene().continuous.plain.empty());
    EXPECT_GT(pixelsOf(plot()->grab().toImage(), PlotPainting::kContinuousColour), 0);
    EXPECT_EQ(spoken(3), readout) << "a bar reads as before";
    click(QStringLiteral("cmdFrequencyDomain"));
    EXPECT_EQ(resultFile(), file);
    entry("mnuPlotCopyImage")->trigger();
    EXPECT_GT(pixelsOf(QApplication::clipboard()->image(), PlotPainting::kContinuousColour), 0) << "and in the image";

    click(QStringLiteral("cmdTimeDomain"));
    EXPECT_FALSE(shown->isEnabled());
    EXPECT_TRUE(shown->isChecked()) << "kept for the next spectrum";
    EXPECT_TRUE(plot()->scene().continuous.plain.empty());
    click(QStringLiteral("cmdFrequencyDomain"));
    EXPECT_FALSE(plot()->scene().continuous.plain.empty());
    // The Phase view has no scale for a magnitude.
    entry("mnuPlotPhase")->trigger();
    EXPECT_TRUE(plot()->scene().continuous.plain.empty());
    choose(QStringLiteral("mnuClearResponse"));
    EXPECT_FALSE(shown->isEnabled());
}

// At every bar in view the line stands at the bar's top, within a pixel, and between the bars it
// rises above them where the tone lies between bins: zoomed, a point for every pixel column.
TEST_F(ContinuousSpectrumTest, TheLinePassesThroughEveryBarsTopWholeAndZoomedInMagnitudeAndDecibels)
{
    toneBetweenBins();
    entry("actShowContinuousSpectrum")->setChecked(true);
    for (const char* view : {"mnuPlotMagnitude", "mnuPlotDecibels"}) {
        entry(view)->trigger();
        for (const bool zoomedIn : {false, true}) {
            if (zoomedIn) wheelNotches(QPointF(barPixelX(10), barPoint(10).y()), 5);
            const auto points = linePixels(plot()->scene().continuous.plain);
            const std::vector<PlotLine>& bars = plot()->shownLines();
            const auto& layout = plotState()->description()->layout;
            int met = 0;
            for (const auto& [k, x] : barsInView()) {
                const auto y = at(points, x);
                ASSERT_TRUE(y.has_value()) << view << " bar " << k;
                const PlotLine& bar = bars[static_cast<std::size_t>(k)];
                ASSERT_EQ(bar.x1, layout.barX(k));
                EXPECT_NEAR(*y, plot()->mapping().y(bar.y2), 1.0) << view << " bar " << k << (zoomedIn ? " zoomed" : "");
                ++met;
            }
            EXPECT_GT(met, zoomedIn ? 5 : 50) << view;
            // The peak between bins 10 and 11 stands above both bars.
            const double between = (plot()->mapping().x(layout.barX(10)) + plot()->mapping().x(layout.barX(11))) / 2.0;
            const auto peak = points.lower_bound(between);
            ASSERT_NE(peak, points.end());
            EXPECT_LT(peak->second, plot()->mapping().y(std::min(bars[10].y2, bars[11].y2)) - 2.0) << view;
            // At least a point a pixel column, eight a bin.
            const double spacing = plot()->mapping().x(layout.barX(1)) - plot()->mapping().x(layout.barX(0));
            const std::size_t perBar = static_cast<std::size_t>(std::ceil(std::max(8.0, spacing)));
            EXPECT_GE(points.size(), perBar * static_cast<std::size_t>(met - 1)) << view;
            if (zoomedIn) QTest::keyClick(plot(), Qt::Key_0);
        }
    }
}

// Sample2 (N = 10): the bars past N repeat the first ten, and so does the line between them.
TEST_F(ContinuousSpectrumTest, TheLineRepeatsWithTheBarsPastN)
{
    sampleThen("mnuSample2", "cmdFrequencyDomain");
    entry("actShowContinuousSpectrum")->setChecked(true);
    const auto points = linePixels(plot()->scene().continuous.plain);
    const PlotMapping map = plot()->mapping();
    const auto& layout = plotState()->description()->layout;
    const double tenBins = map.x(layout.barX(10)) - map.x(layout.barX(0));
    int repeated = 0;
    for (const auto& [x, y] : points) {
        if (const auto again = at(points, x + tenBins); again && x + tenBins < map.x(layout.barX(120))) {
            EXPECT_NEAR(*again, y, 0.01) << x;
            ++repeated;
        }
    }
    EXPECT_GT(repeated, 8 * 100);
}

// With Hann, the windowed signal's line beside the plain one passes through the window's outline.
TEST_F(ContinuousSpectrumTest, TheWindowedLinePassesThroughTheWindowsOutline)
{
    toneBetweenBins();
    entry("actShowContinuousSpectrum")->setChecked(true);
    EXPECT_TRUE(plot()->scene().continuous.windowed.empty());
    for (const char* view : {"mnuPlotMagnitude", "mnuPlotDecibels"}) {
        entry(view)->trigger();
        entry("mnuPlotWindowHann")->trigger();
        const auto points = linePixels(plot()->scene().continuous.windowed);
        ASSERT_FALSE(points.empty()) << view;
        int met = 0;
        for (const QLineF& mark : windowFunctionMarks()) {
            if (const auto y = at(points, mark.center().x())) {
                EXPECT_NEAR(*y, mark.y1(), 1.0) << view;
                ++met;
            }
        }
        EXPECT_GT(met, 50) << view;
        EXPECT_GT(pixelsOf(plot()->grab().toImage(), PlotPainting::kContinuousColour), 0);
        entry("mnuPlotWindowNone")->trigger();
        EXPECT_TRUE(plot()->scene().continuous.windowed.empty());
    }
}

}  // namespace
