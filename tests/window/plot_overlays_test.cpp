// The plot's overlays on the real window: the fs/2 and fs marks and the analogue signal, over the
// drawn lines, which they leave as drawn, and a curve that cannot be had for want of memory.
#include <QTest>
#include <QToolTip>

#include "support/allocation_fixture.h"
#include "support/plot_window_fixture.h"

namespace {

class PlotOverlaysTest : public PlotWindowTest {
protected:
    // 2COS(2πn/4) over 1001 samples at fs = 30, its bars about a pixel apart, and a command: some
    // eight hundred bars in view.
    void wideCosineThen(const char* command) { cosineThen("2", "4", "1001", "30", command); }
};

TEST_F(PlotOverlaysTest, OverlaysLeaveTheRetainedLinesAloneAndClearResponseRemovesThem)
{
    sampleThen("mnuSample3", "cmdTimeDomain");
    const std::vector<PlotLine> plain = plotLines();
    EXPECT_EQ(pixelsOf(plot()->grab().toImage(), PlotPainting::kAnalogueColour), 0);
    entry("mnuPlotAnalogue")->setChecked(true);
    entry("mnuPlotMarks")->setChecked(true);
    EXPECT_TRUE(sameLines(plotLines(), plain));
    EXPECT_GT(pixelsOf(plot()->grab().toImage(), PlotPainting::kAnalogueColour), 0);
    click(QStringLiteral("cmdTimeDomain"));
    EXPECT_TRUE(sameLines(plotLines(), plain));
    EXPECT_GT(pixelsOf(plot()->grab().toImage(), PlotPainting::kAnalogueColour), 0);

    click(QStringLiteral("cmdFrequencyDomain"));
    EXPECT_FALSE(plot()->scene().marks.empty());
    EXPECT_TRUE(plot()->scene().analogue.empty());
    QTest::mouseMove(plot(), barPoint(10));
    QTRY_VERIFY(QToolTip::isVisible());

    choose(QStringLiteral("mnuClearResponse"));
    EXPECT_FALSE(plotState()->description().has_value());
    const PlotScene& left = plot()->scene();
    EXPECT_TRUE(left.marks.empty() && left.analogue.empty() && left.highlights.empty());
    EXPECT_FALSE(QToolTip::isVisible());
    const QImage cleared = plot()->grab().toImage();
    EXPECT_EQ(pixelsOf(cleared, PlotPainting::kMarkColour) + pixelsOf(cleared, PlotPainting::kHighlightColour), 0);
    // The choices last: the next plot shows them again.
    click(QStringLiteral("cmdTimeDomain"));
    EXPECT_FALSE(plot()->scene().analogue.empty());
}

// The analogue signal's values and points cannot be had: the plot is drawn without the curve, and
// a message says so once a session. The choice stays; with memory again the curve is drawn.
TEST_F(PlotOverlaysTest, ACurveWithoutMemoryIsLeftOutAndSaidOnce)
{
    wideCosineThen("cmdTimeDomain");
    ASSERT_TRUE(messages_.empty());
    const std::vector<PlotLine> plain = plotLines();
    const QString leftOut = QStringLiteral(
        "There was not enough memory to draw the analogue signal; the plot is shown without it.");
    {
        // The curve's points: about a thousand, 8 bytes a value and 16 a point.
        const fixtures::FailingAllocations failing(4096);
        entry("mnuPlotAnalogue")->setChecked(true);
        ASSERT_GT(fixtures::FailingAllocations::failures(), 0);
        EXPECT_TRUE(entry("mnuPlotAnalogue")->isChecked());
        EXPECT_EQ(pixelsOf(plot()->grab().toImage(), PlotPainting::kAnalogueColour), 0);
        entry("mnuPlotAnalogue")->setChecked(false);
        entry("mnuPlotAnalogue")->setChecked(true);
    }
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, leftOut);
    EXPECT_TRUE(sameLines(plotLines(), plain));
    const QImage without = plot()->grab().toImage();
    EXPECT_GT(pixelsOf(without, Qt::black), 0) << "the bars are drawn";
    EXPECT_TRUE(plot()->scene().analogue.empty());

    click(QStringLiteral("cmdTimeDomain"));
    EXPECT_GT(pixelsOf(plot()->grab().toImage(), PlotPainting::kAnalogueColour), 0);
    EXPECT_EQ(messages_.size(), 1u);
}

// A paint whose scratch for the overlays cannot be had (the window function's thousand-odd marks)
// shows the bars alone; the next paint with memory shows the overlays again.
TEST_F(PlotOverlaysTest, APaintWithoutMemoryForTheOverlaysShowsTheBars)
{
    wideCosineThen("cmdFrequencyDomain");
    entry("mnuPlotWindowHann")->trigger();
    ASSERT_TRUE(messages_.empty());
    QImage starved;
    {
        const fixtures::FailingAllocations failing(4096);
        starved = plot()->grab().toImage();
        EXPECT_GT(fixtures::FailingAllocations::failures(), 0);
    }
    EXPECT_GT(pixelsOf(starved, Qt::black), 0) << "the bars are drawn";
    EXPECT_EQ(pixelsOf(starved, PlotPainting::kWindowFunctionColour), 0);
    EXPECT_GT(pixelsOf(plot()->grab().toImage(), PlotPainting::kWindowFunctionColour), 0);
    EXPECT_TRUE(messages_.empty());
    entry("mnuPlotWindowNone")->trigger();
}

}  // namespace
