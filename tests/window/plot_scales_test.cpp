// The plot's scales on the real window: "Show Scales" off at start and kept for the session, marks
// at 1, 2 or 5 times a power of ten at least 60 pixels apart where the bars of those values stand,
// captions in the regional settings and the units of the view, placed inside the plot and clear of
// each other, of the range, the legend and the level captions, and of the plot's own elements.
#include <QMenu>
#include <cmath>

#include "plot/plot_geometry.h"
#include "support/number_settings_fixture.h"
#include "support/plot_window_fixture.h"

namespace {

class PlotScalesTest : public PlotWindowTest {
protected:
    QStringList captions(const std::vector<PlotScene::Tick>& ticks) const
    {
        QStringList texts;
        for (const PlotScene::Tick& tick : ticks) texts << tick.caption;
        return texts;
    }};

TEST_F(PlotScalesTest, ShowScalesIsOffAtStartAndKeptForTheSession)
{
    QMenu* menu = openContextMenu(QStringLiteral("picResponse"));
    ASSERT_NE(menu, nullptr);
    for (const char* text : {"Show Scales", "Show Continuous Spectrum"}) {
        QAction* found = menuEntry(menu, QString::fromLatin1(text));
        ASSERT_NE(found, nullptr) << text;
        EXPECT_TRUE(found->isCheckable()) << text;
        EXPECT_FALSE(found->isChecked()) << text;
    }
    menu->close();
    sampleThen("mnuSample1", "cmdTimeDomain");
    EXPECT_TRUE(plot()->scene().scales.horizontal.empty());
    entry("actShowScales")->setChecked(true);
    EXPECT_EQ(captions(plot()->scene().scales.horizontal).front(), QStringLiteral("0 s"));
    choose(QStringLiteral("mnuClearResponse"));
    EXPECT_TRUE(plot()->scene().scales.horizontal.empty());
    EXPECT_TRUE(plot()->scene().scales.vertical.empty());
    click(QStringLiteral("cmdFrequencyDomain"));
    EXPECT_FALSE(plot()->scene().scales.horizontal.empty()) << "the choice lasts";
    EXPECT_TRUE(entry("actShowScales")->isChecked());
}

// The marks' steps and places: Sample4 (N = 600, fs = 25) spans 29.6 Hz over the plot, 2 Hz a
// step; zoomed to bins 146 to 254, half a hertz. Captions in English and German.
TEST_F(PlotScalesTest, StepsOf125TimesAPowerOfTenAtTheBarsOfTheirValuesInTheRegionalSettings)
{
    struct Case {
        NumberText::NumberSettings settings;
        QStringList whole;
        QStringList zoomed;
    };
    const Case cases[] = {
        {fixtures::english(),
         {"0 Hz", "2 Hz", "4 Hz", "6 Hz", "8 Hz", "10 Hz", "12 Hz", "14 Hz", "16 Hz", "18 Hz", "20 Hz", "22 Hz",
          "24 Hz", "26 Hz", "28 Hz"},
         {"6.5 Hz", "7.0 Hz", "7.5 Hz", "8.0 Hz", "8.5 Hz", "9.0 Hz", "9.5 Hz", "10.0 Hz", "10.5 Hz"}},
        {fixtures::german(),
         {"0 Hz", "2 Hz", "4 Hz", "6 Hz", "8 Hz", "10 Hz", "12 Hz", "14 Hz", "16 Hz", "18 Hz", "20 Hz", "22 Hz",
          "24 Hz", "26 Hz", "28 Hz"},
         {"6,5 Hz", "7,0 Hz", "7,5 Hz", "8,0 Hz", "8,5 Hz", "9,0 Hz", "9,5 Hz", "10,0 Hz", "10,5 Hz"}},
    };
    for (const Case& c : cases) {
        openWindow(dir_.path(), c.settings);
        entry("actShowScales")->setChecked(true);
        sampleThen("mnuSample4", "cmdFrequencyDomain");
        const auto& layout = plotState()->description()->layout;
        // The captions, a step apart, each mark where bin f·N/fs of its f Hz would stand, the marks
        // at least 60 pixels apart and no step of the three kinds less.
        const auto check = [&](const QStringList& expected, double step) {
            const std::vector<PlotScene::Tick>& ticks = plot()->scene().scales.horizontal;
            ASSERT_EQ(captions(ticks), expected);
            const auto hertz = [&](std::size_t i) {
                return QString(expected[static_cast<qsizetype>(i)]).replace(u',', u'.').chopped(3).toDouble();
            };
            for (std::size_t i = 0; i < ticks.size(); ++i) {
                EXPECT_NEAR(hertz(i), hertz(0) + static_cast<double>(i) * step, 1e-9);
                const double place = PlotZoom::toScreen(zoomControl()->frame(), zoomControl()->view(),
                                                        PlotGeometry::kAxisX + (hertz(i) * 600.0 / 25.0 + 1.0) * layout.step);
                EXPECT_NEAR(ticks[i].at, place, 1e-6) << expected[static_cast<qsizetype>(i)].toStdString();
                if (i > 0) {
                    const double apart = plot()->mapping().screenX(ticks[i].at - ticks[i - 1].at);
                    EXPECT_GE(apart, 60.0);
                    EXPECT_LT(apart, 60.0 * 2.5) << "the smallest such step";
                }
            }
        };
        check(c.whole, 2.0);
        QTest::mousePress(plot(), Qt::LeftButton, {}, barPoint(146));
        QTest::mouseRelease(plot(), Qt::LeftButton, {}, barPoint(254));
        check(c.zoomed, 0.5);
    }
}

// The vertical scale in the units of the view, and every caption placed inside the plot, apart from
// the others (the range, the legend, the level lines' captions) and from the plot's elements.
TEST_F(PlotScalesTest, TheVerticalScaleIsInTheUnitsOfTheViewAndNoCaptionMeetsAnother)
{
    struct Case {
        const char* view;
        const char* unit;  // of the vertical captions
    };
    entry("actShowScales")->setChecked(true);
    entry("mnuPlotMarks")->setChecked(true);
    entry("mnuPlotWindowHann")->trigger();
    sampleThen("mnuSample2", "cmdFrequencyDomain");
    QTest::mousePress(plot(), Qt::LeftButton, {}, barPoint(6));
    QTest::mouseRelease(plot(), Qt::LeftButton, {}, barPoint(25));
    ASSERT_FALSE(plot()->scene().range.isEmpty());
    for (const Case& c : {Case{"mnuPlotMagnitude", ""}, Case{"mnuPlotDecibels", " dB"}, Case{"mnuPlotPhase", "\u00b0"}}) {
        entry(c.view)->trigger();
        const PlotScene& scene = plot()->scene();
        ASSERT_FALSE(scene.scales.vertical.empty()) << c.view;
        for (const PlotScene::Tick& tick : scene.scales.vertical) {
            const QString unit = QString::fromUtf8(c.unit);
            EXPECT_TRUE(unit.isEmpty() ? tick.caption.back().isDigit() : tick.caption.endsWith(unit))
                << c.view << ": " << tick.caption.toStdString();
        }
        const PlotPainting::CaptionPlaces placed = captionPlaces();
        ASSERT_TRUE(placed.range.has_value());
        EXPECT_FALSE(placed.scales.empty()) << c.view;
        std::vector<QRectF> boxes{placed.range->box};
        if (placed.legend) boxes.push_back(placed.legend->box);
        for (const auto* list : {&placed.levels, &placed.scales}) {
            for (const PlotPainting::PlacedCaption& caption : *list) boxes.push_back(caption.box);
        }
        const PlotPainting::Canvas canvas = plot()->canvas();
        const QRectF inner(QPointF(0, 0), canvas.inner);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(inner.contains(boxes[i])) << c.view << " " << i;
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << c.view << " " << i << " " << j;
            }
        }
        // Nor on the plot's own elements: the axis lines and the axis' caption.
        for (const PlotPainting::PlacedCaption& caption : placed.scales) {
            for (const QRectF& element : canvas.elements) {
                EXPECT_FALSE(caption.box.intersects(element)) << c.view << ": " << caption.text.toStdString();
            }
        }
    }
    // Time Domain: seconds along, the samples' values up the axis.
    click(QStringLiteral("cmdTimeDomain"));
    EXPECT_TRUE(plot()->scene().scales.horizontal.front().caption.endsWith(QStringLiteral(" s")));
    EXPECT_TRUE(plot()->scene().scales.vertical.front().caption.back().isDigit());
}

}  // namespace
