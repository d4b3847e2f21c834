/*
 * Drives the plot in the real window through its menu entries, boxes, mouse and keys, and checks
 * what a user gets back: readouts, overlays, and pictures on the clipboard or on disk. A test
 * usually draws a sample first, then acts on the plot surface and reads the result from the plot's
 * state, its scene or a grabbed image. Messages and file requests pile up in lists of the base
 * fixture, so their counts cover the whole test so far. File answers must be queued before the
 * entry that asks for them is triggered.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QTest>
#include <QToolTip>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include "window/plot/plot_painting.h"
#include "window/plot/plot_state.h"
#include "window/plot/twips.h"
#include "support/allocation_fixture.h"
#include "support/window_fixture.h"

namespace {

// Adds shortcuts for the plot to the window fixture. The widgets, the state and the actions are
// looked up on each call, so no pointer is held between steps.
class PlotReaderTest : public WindowTest {
protected:
    PlotSurface* plot() const { return control<PlotSurface>(QStringLiteral("picResponse")); }
    PlotState* plotState() const { return plot()->findChild<PlotState*>(); }
    QAction* entry(const char* name) const { return control<QAction>(QLatin1String(name)); }

    // Where bar index stands on the plot, in the plot's pixels, halfway up its length.
    QPoint barPoint(int index) const
    {
        // Reads the description without checking it, so a plot must have been drawn. Layout values
        // are twips, 1440 to the inch: at 96 dpi the 100 subtracted from half() is about 7 pixels,
        // upwards because y grows downwards.
        const auto& layout = plotState()->description()->layout;
        const double x = twipsToPixels(layout.barX(index), plot()->logicalDpiX());
        const double y = twipsToPixels(layout.half() - 100, plot()->logicalDpiY());
        return plot()->contentsRect().topLeft() + QPointF(x, y).toPoint();
    }

    // Draws a sample and confirms that it was drawn without a message. Messages left from an
    // earlier step would fail it too. The ASSERT macros return from this helper only, not from the
    // test that called it.
    void sampleThen(const char* sample, const char* command)
    {
        choose(QLatin1String(sample));
        click(QLatin1String(command));
        ASSERT_TRUE(messages_.empty());
        ASSERT_TRUE(plotState()->description().has_value());
    }

    // Queues the answer before triggering, since the entry asks for the file while it runs. The
    // path comes back exactly as answered, without an extension the export may add.
    QString saveImage(const QString& name)
    {
        const QString path = QDir(dir_.path()).filePath(name);
        answerFileDialog(path);
        entry("mnuPlotSaveImage")->trigger();
        return path;
    }
};

TEST_F(PlotReaderTest, HoverShowsTheBarsReadout)
{
    struct Case {
        const char* sample;
        const char* command;
        int bar;
        const char* tip;
    };
    // With fs = 5 the first tip's time is 3 / 5 = 0.6 s. In the second, bin 6 at 0.25 Hz means
    // bins 1/24 Hz apart.
    const Case cases[] = {
        {"mnuSample1", "cmdTimeDomain", 3, "n = 3   x[3] = 4.00   t = 0.6 s"},
        {"mnuSample4", "cmdFrequencyDomain", 6, "k = 6   F[6] = 600.00   f = 0.25 Hz   phase = 0.0\u00b0   0.00 dB"},
    };
    for (const Case& c : cases) {
        sampleThen(c.sample, c.command);
        QTest::mouseMove(plot(), barPoint(c.bar));
        // The tip may appear only after further events, so the text is polled rather than read
        // once.
        QTRY_COMPARE(QToolTip::text(), QString::fromUtf8(c.tip));
        // QTRY_COMPARE only waits here: a difference fails through this.
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.tip));
        // The highlight is painted over the bar, in a colour of its own.
        EXPECT_GT(pixelsOf(plot()->grab().toImage(), PlotPainting::kHighlightColour), 0) << c.sample;
        // Two pixels inside the corner no bar is under the pointer, so both the tip and the
        // highlight must go. The tip may hide with a delay, hence the wait.
        QTest::mouseMove(plot(), plot()->contentsRect().topLeft() + QPoint(2, 2));
        QTRY_VERIFY(!QToolTip::isVisible());
        EXPECT_EQ(pixelsOf(plot()->grab().toImage(), PlotPainting::kHighlightColour), 0) << c.sample;
    }
}

// Walks the cursor by key and expects the same sentence in the tooltip and in the accessible
// description, so a screen reader gets what a sighted user sees.
TEST_F(PlotReaderTest, KeyboardCursorWalksAndIsSpoken)
{
    sampleThen("mnuSample1", "cmdTimeDomain");
    // Tab from the command button must land on the plot, which fixes its place in the tab order as
    // well as its being focusable.
    control<QWidget>(QStringLiteral("cmdTimeDomain"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), plot());
    // With 20 samples a page is 10 bars. The first Right only sets the cursor on bar 0; Left at 0
    // and PageDown at 19 stay put, and PageUp from 19 gives 9.
    const std::pair<Qt::Key, int> walk[] = {{Qt::Key_Right, 0}, {Qt::Key_Right, 1},    {Qt::Key_Left, 0},
                                            {Qt::Key_Left, 0},  {Qt::Key_PageDown, 10}, {Qt::Key_End, 19},
                                            {Qt::Key_PageDown, 19}, {Qt::Key_PageUp, 9}, {Qt::Key_Home, 0}};
    for (const auto& [key, bar] : walk) {
        QTest::keyClick(plot(), key);
        EXPECT_EQ(plotState()->readout()->cursorBar(), bar);
        // The first arg() fills both places marked %1. The time is the bar over fs = 5, written
        // without trailing zeros: bar 19 gives 3.8 and bar 10 gives 2.
        const QString expected =
            QStringLiteral("n = %1   x[%1] = 4.00   t = %2 s").arg(bar).arg(QString::number(bar / 5.0));
        EXPECT_EQ(plot()->accessibleDescription(), expected);
        EXPECT_EQ(QToolTip::text(), expected);
    }

    // Frequency plots page by N / 2, to the next mirror or repeat.
    click(QStringLiteral("cmdFrequencyDomain"));
    plot()->setFocus();
    // Home gives a known start, so the two pages go 0, 10, 20 wherever the cursor was before.
    QTest::keyClick(plot(), Qt::Key_Home);
    QTest::keyClick(plot(), Qt::Key_PageDown);
    QTest::keyClick(plot(), Qt::Key_PageDown);
    EXPECT_EQ(plotState()->readout()->cursorBar(), 20);
    // Bin 20 of N = 20 lies at 20 * 5 / 20 = 5 Hz, which is fs, and repeats bin 0: the sum of 20
    // samples of 4.00, that is 80.00.
    EXPECT_EQ(plot()->accessibleDescription(),
              QString::fromUtf8("k = 20   F[20] = 80.00   f = 5 Hz   repeats F[0] (every 20 bins = fs)   "
                                "phase = 0.0\u00b0   0.00 dB"));
}

TEST_F(PlotReaderTest, OverlaysLeaveTheRetainedLinesAloneAndClearResponseRemovesThem)
{
    sampleThen("mnuSample3", "cmdTimeDomain");
    // A copy taken before any overlay is on; the later comparisons need the lines as they were,
    // not as they are.
    const std::vector<PlotLine> plain = plotLines();
    EXPECT_EQ(pixelsOf(plot()->grab().toImage(), PlotPainting::kAnalogueColour), 0);
    entry("mnuPlotAnalogue")->setChecked(true);
    entry("mnuPlotMarks")->setChecked(true);
    EXPECT_TRUE(sameLines(plotLines(), plain));
    EXPECT_GT(pixelsOf(plot()->grab().toImage(), PlotPainting::kAnalogueColour), 0);
    // Drawing again with both choices on must rebuild the same lines and bring the curve back.
    click(QStringLiteral("cmdTimeDomain"));
    EXPECT_TRUE(sameLines(plotLines(), plain));
    EXPECT_GT(pixelsOf(plot()->grab().toImage(), PlotPainting::kAnalogueColour), 0);

    click(QStringLiteral("cmdFrequencyDomain"));
    EXPECT_FALSE(plot()->scene().marks.empty());
    // The analogue choice is still checked, but the curve belongs to the time plot and is absent
    // from a spectrum, while the marks are shown.
    EXPECT_TRUE(plot()->scene().analogue.empty());
    // A tip and a highlight are raised on purpose, so that ClearResponse has something to remove.
    QTest::mouseMove(plot(), barPoint(10));
    QTRY_VERIFY(QToolTip::isVisible());

    choose(QStringLiteral("mnuClearResponse"));
    EXPECT_FALSE(plotState()->description().has_value());
    const PlotScene& left = plot()->scene();
    EXPECT_TRUE(left.marks.empty() && left.analogue.empty() && left.highlights.empty());
    EXPECT_FALSE(QToolTip::isVisible());
    const QImage cleared = plot()->grab().toImage();
    // Neither count can be negative, so a sum of 0 means that both colours are gone.
    EXPECT_EQ(pixelsOf(cleared, PlotPainting::kMarkColour) + pixelsOf(cleared, PlotPainting::kHighlightColour), 0);
    // The choices last: the next plot shows them again.
    click(QStringLiteral("cmdTimeDomain"));
    EXPECT_FALSE(plot()->scene().analogue.empty());
}

// The analogue signal's values and points cannot be had: the plot is drawn without the curve, and
// a message says so once a session. The choice stays; with memory again the curve is drawn.
TEST_F(PlotReaderTest, ACurveWithoutMemoryIsLeftOutAndSaidOnce)
{
    // Enters 2COS(2πn/4) with 1001 samples at 30 Hz, long enough for the curve's arrays to outgrow
    // the limit set below.
    type(QStringLiteral("txtMagnitude"), QStringLiteral("2"));
    type(QStringLiteral("txtPeriod"), QStringLiteral("4"));
    click(QStringLiteral("cmdAdd"));
    type(QStringLiteral("txtNoOfSample"), QStringLiteral("1001"));
    type(QStringLiteral("txtSamplingFrequency"), QStringLiteral("30"));
    click(QStringLiteral("cmdTimeDomain"));
    ASSERT_TRUE(messages_.empty());
    const std::vector<PlotLine> plain = plotLines();
    const QString leftOut = QStringLiteral(
        "There was not enough memory to draw the analogue signal; the plot is shown without it.");
    {
        // The curve's points: about a thousand, 8 bytes a value and 16 a point.
        const fixtures::FailingAllocations failing(4096);
        // At about a thousand entries the values take some 8000 bytes and the points some 16000,
        // both above 4096.
        entry("mnuPlotAnalogue")->setChecked(true);
        // Proves that an allocation did fail; otherwise the checks that follow would say nothing
        // about running short of memory.
        ASSERT_GT(fixtures::FailingAllocations::failures(), 0);
        EXPECT_TRUE(entry("mnuPlotAnalogue")->isChecked());
        EXPECT_EQ(pixelsOf(plot()->grab().toImage(), PlotPainting::kAnalogueColour), 0);
        // Off and on again asks for the curve a second time while memory is still short; the
        // single message counted below shows that the repeat is silent.
        entry("mnuPlotAnalogue")->setChecked(false);
        entry("mnuPlotAnalogue")->setChecked(true);
    }
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, leftOut);
    EXPECT_TRUE(sameLines(plotLines(), plain));
    const QImage without = plot()->grab().toImage();
    EXPECT_GT(pixelsOf(without, Qt::black), 0) << "the bars are drawn";
    EXPECT_TRUE(plot()->scene().analogue.empty());

    // The entry is not touched again: drawing anew is enough to bring the curve back, and no
    // further message may come.
    click(QStringLiteral("cmdTimeDomain"));
    EXPECT_GT(pixelsOf(plot()->grab().toImage(), PlotPainting::kAnalogueColour), 0);
    EXPECT_EQ(messages_.size(), 1u);
}

// Checks the image entries at each stage of a plot's life: none yet, drawn, cleared, and drawn
// with nothing visible.
TEST_F(PlotReaderTest, ImageEntriesNeedADrawnPlot)
{
    EXPECT_FALSE(entry("mnuPlotCopyImage")->isEnabled());
    EXPECT_FALSE(entry("mnuPlotSaveImage")->isEnabled());
    EXPECT_FALSE(entry("mnuPlotMarks")->isChecked());
    EXPECT_FALSE(entry("mnuPlotAnalogue")->isChecked());
    sampleThen("mnuSample1", "cmdTimeDomain");
    EXPECT_TRUE(entry("mnuPlotCopyImage")->isEnabled());
    EXPECT_TRUE(entry("mnuPlotSaveImage")->isEnabled());
    choose(QStringLiteral("mnuClearResponse"));
    EXPECT_FALSE(entry("mnuPlotCopyImage")->isEnabled());
    EXPECT_FALSE(entry("mnuPlotSaveImage")->isEnabled());
    // Triggering while disabled must have no effect, which the empty list of file requests shows.
    entry("mnuPlotSaveImage")->trigger();
    EXPECT_TRUE(fileRequests_.empty());

    // Plots that show nothing: N = 0 in Frequency Domain, and bars all of height 0 at one place.
    struct NothingShown {
        const char* magnitude;
        const char* noOfSample;
        const char* samplingFrequency;
        const char* command;
    };
    // The first row has no samples at all; the second has 20 bars of height 0 within 19 ns. Both
    // keep lines, so a test for lines alone could not tell them from a visible plot.
    for (const NothingShown& c : {NothingShown{"2", "0", "100", "cmdFrequencyDomain"},
                                  NothingShown{"0", "20", "1e9", "cmdTimeDomain"}}) {
        // Starts each round from an empty equation, so the term added next is the only one in the
        // sum.
        choose(QStringLiteral("mnuClearEquation"));
        type(QStringLiteral("txtMagnitude"), QLatin1String(c.magnitude));
        click(QStringLiteral("cmdAdd"));
        type(QStringLiteral("txtNoOfSample"), QLatin1String(c.noOfSample));
        type(QStringLiteral("txtSamplingFrequency"), QLatin1String(c.samplingFrequency));
        click(QLatin1String(c.command));
        ASSERT_TRUE(messages_.empty()) << c.command << ": " << messages_[0].text.toStdString();
        EXPECT_FALSE(plotLines().empty()) << c.command << ": the retained bars are drawn as ever";
        EXPECT_FALSE(entry("mnuPlotCopyImage")->isEnabled()) << c.command;
        EXPECT_FALSE(entry("mnuPlotSaveImage")->isEnabled()) << c.command;
        plot()->setFocus();
        // A key that would otherwise start the cursor at bar 0 must do nothing here.
        QTest::keyClick(plot(), Qt::Key_Right);
        EXPECT_FALSE(plotState()->readout()->cursorBar().has_value()) << c.command << ": no cursor on a plot that shows nothing";
        EXPECT_TRUE(plot()->accessibleDescription().isEmpty()) << c.command;
    }
}

TEST_F(PlotReaderTest, SavedPngIsTwiceThePlotWithTheBarsDark)
{
    sampleThen("mnuSample4", "cmdFrequencyDomain");
    // The name has a space and a non-ASCII letter, so the path's encoding is tried along with the
    // default format.
    const QString path = saveImage(QStringLiteral("my plot ä"));  // no extension: PNG
    ASSERT_EQ(fileRequests_.size(), 1u);
    EXPECT_EQ(fileRequests_[0].directory, resultDirectory_);
    EXPECT_EQ(fileRequests_[0].suggestedName, QStringLiteral("spectrum.png"));
    EXPECT_EQ(fileRequests_[0].filters.size(), 3);
    EXPECT_TRUE(messages_.empty());
    const QImage image(path + QStringLiteral(".png"));
    ASSERT_FALSE(image.isNull());
    // Twice the plot in each direction, so a plot pixel (x, y) is found at (2x, 2y) in the
    // picture.
    EXPECT_EQ(image.size(), plot()->size() * 2);
    EXPECT_EQ(image.pixelColor(image.width() / 2, 20), QColor(Qt::white));
    const QPoint inner = plot()->contentsRect().topLeft();
    for (int bar : {6, 594, 606}) {
        // Turns the bar's place from twips into plot pixels with the screen's dpi, then adds the
        // frame's offset. At 96 dpi the point tested is about 13 pixels above half().
        const double x = inner.x() + twipsToPixels(plotState()->description()->layout.barX(bar), plot()->logicalDpiX());
        const double y = inner.y() + twipsToPixels(plotState()->description()->layout.half() - 200, plot()->logicalDpiY());
        EXPECT_LT(qGray(image.pixel(static_cast<int>(2 * x), static_cast<int>(2 * y))), 80) << bar;
    }

    // The clipboard gets the same picture, also through Ctrl+C on the focused plot.
    QApplication::clipboard()->clear();
    plot()->setFocus();
    // Only the size is compared, which tells the doubled picture from a plain grab of the plot.
    QTest::keyClick(plot(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image().size(), image.size());
}

TEST_F(PlotReaderTest, SvgAndPdf)
{
    sampleThen("mnuSample1", "cmdTimeDomain");
    // The suffix decides the format whatever its case, although the name offered is always the PNG
    // one.
    const QString svgPath = saveImage(QStringLiteral("signal.SVG"));
    EXPECT_EQ(fileRequests_.back().suggestedName, QStringLiteral("signal.png"));
    QFile svg(svgPath);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(QSvgRenderer(text).isValid());
    // Every bar and the two axes are lines of their own.
    EXPECT_EQ(text.count("<polyline"), static_cast<qsizetype>(plotLines().size() + 2));

    const QString pdfPath = saveImage(QStringLiteral("signal.pdf"));
    QFile pdf(pdfPath);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.size(), 1000);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(PlotReaderTest, FailedWriteIsReportedAndTheEarlierFileStays)
{
    sampleThen("mnuSample4", "cmdFrequencyDomain");
    const QString path = QDir(dir_.path()).filePath(QStringLiteral("plot.png"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    // The directory is compared as a whole afterwards, hidden names included, so a partial or
    // temporary file would be noticed.
    const QStringList before = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    // Past the limit a write fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Lowers the soft limit alone; a process without privileges could not raise a lowered hard
    // limit again.
    const rlimit limit{1024, saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    saveImage(QStringLiteral("plot.png"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Restored before the assertions, which may return early and would leave later tests with the
    // small limit.
    std::signal(SIGXFSZ, SIG_DFL);

    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].text.contains(QDir::toNativeSeparators(path))) << messages_[0].text.toStdString();
    // The system's own reason must reach the user, so the text is taken from strerror() instead of
    // being spelled out here.
    EXPECT_TRUE(messages_[0].text.contains(QString::fromLatin1(std::strerror(EFBIG))));
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), before);

    // Here the directory is missing, so the file cannot even be created; the message must still
    // name the place.
    saveImage(QStringLiteral("no such directory/plot.png"));
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_TRUE(messages_[1].text.contains(QStringLiteral("no such directory")));
}

}  // namespace
