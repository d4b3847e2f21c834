// The plot's readout on the real window: the bar under the pointer and the keyboard cursor, their
// tooltip, highlight and accessible description.
#include <QApplication>
#include <QTest>
#include <QToolTip>

#include "support/plot_window_fixture.h"

namespace {

using PlotReadoutTest = PlotWindowTest;

TEST_F(PlotReadoutTest, HoverShowsTheBarsReadout)
{
    struct Case {
        const char* sample;
        const char* command;
        int bar;
        const char* tip;
    };
    const Case cases[] = {
        {"mnuSample1", "cmdTimeDomain", 3, "n = 3   x[3] = 4.00   t = 0.6 s"},
        {"mnuSample4", "cmdFrequencyDomain", 6, "k = 6   F[6] = 600.00   f = 0.25 Hz   phase = 0.0\u00b0   0.00 dB"},
    };
    for (const Case& c : cases) {
        sampleThen(c.sample, c.command);
        QTest::mouseMove(plot(), barPoint(c.bar));
        QTRY_COMPARE(QToolTip::text(), QString::fromUtf8(c.tip));
        // QTRY_COMPARE only waits here: a difference fails through this.
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.tip));
        // The highlight is painted over the bar, in a colour of its own.
        EXPECT_GT(pixelsOf(plot()->grab().toImage(), PlotPainting::kHighlightColour), 0) << c.sample;
        QTest::mouseMove(plot(), plot()->contentsRect().topLeft() + QPoint(2, 2));
        QTRY_VERIFY(!QToolTip::isVisible());
        EXPECT_EQ(pixelsOf(plot()->grab().toImage(), PlotPainting::kHighlightColour), 0) << c.sample;
    }
}

TEST_F(PlotReadoutTest, KeyboardCursorWalksAndIsSpoken)
{
    sampleThen("mnuSample1", "cmdTimeDomain");
    control<QWidget>(QStringLiteral("cmdTimeDomain"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), plot());
    const std::pair<Qt::Key, int> walk[] = {{Qt::Key_Right, 0}, {Qt::Key_Right, 1},    {Qt::Key_Left, 0},
                                            {Qt::Key_Left, 0},  {Qt::Key_PageDown, 10}, {Qt::Key_End, 19},
                                            {Qt::Key_PageDown, 19}, {Qt::Key_PageUp, 9}, {Qt::Key_Home, 0}};
    for (const auto& [key, bar] : walk) {
        QTest::keyClick(plot(), key);
        EXPECT_EQ(plotState()->readout()->cursorBar(), bar);
        const QString expected =
            QStringLiteral("n = %1   x[%1] = 4.00   t = %2 s").arg(bar).arg(QString::number(bar / 5.0));
        EXPECT_EQ(plot()->accessibleDescription(), expected);
        EXPECT_EQ(QToolTip::text(), expected);
    }

    // Frequency plots page by N / 2, to the next mirror or repeat.
    click(QStringLiteral("cmdFrequencyDomain"));
    plot()->setFocus();
    QTest::keyClick(plot(), Qt::Key_Home);
    QTest::keyClick(plot(), Qt::Key_PageDown);
    QTest::keyClick(plot(), Qt::Key_PageDown);
    EXPECT_EQ(plotState()->readout()->cursorBar(), 20);
    EXPECT_EQ(plot()->accessibleDescription(),
              QString::fromUtf8("k = 20   F[20] = 80.00   f = 5 Hz   repeats F[0] (every 20 bins = fs)   "
                                "phase = 0.0\u00b0   0.00 dB"));
}

}  // namespace
