// The plot's image export on the real window: Copy Image and Save Image As… (PNG, SVG, PDF), when
// they are offered, what they write and a write that fails.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include "plot/plot_geometry.h"
#include "support/plot_window_fixture.h"
#include "window/plot/plot_image.h"

namespace {

using PlotImageTest = PlotWindowTest;

// Follows the two image entries through a fresh window, a drawn sample, ClearResponse and then two
// plots that keep lines but show nothing. Being enabled therefore depends on something visible
// being drawn, not on lines being retained.
TEST_F(PlotImageTest, ImageEntriesNeedADrawnPlot)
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
    // A disabled action ignores trigger(), so no file request may be recorded.
    entry("mnuPlotSaveImage")->trigger();
    EXPECT_TRUE(fileRequests_.empty());

    // Plots that show nothing: N = 0 in Frequency Domain, and bars all of height 0 at one place.
    struct NothingShown {
        const char* magnitude;
        const char* noOfSample;
        const char* samplingFrequency;
        const char* command;
    };
    // In the second row 20 samples at 1e9 Hz span 19 / 1e9 s, about 19 ns, so the bars fall on one
    // place, and magnitude 0 gives them no height.
    for (const NothingShown& c : {NothingShown{"2", "0", "100", "cmdFrequencyDomain"},
                                  NothingShown{"0", "20", "1e9", "cmdTimeDomain"}}) {
        // Without this the term of magnitude 2 from the first round would still be in the sum in
        // the second, and its bars would have a height.
        choose(QStringLiteral("mnuClearEquation"));
        type(QStringLiteral("txtMagnitude"), QLatin1String(c.magnitude));
        click(QStringLiteral("cmdAdd"));
        type(QStringLiteral("txtNoOfSample"), QLatin1String(c.noOfSample));
        type(QStringLiteral("txtSamplingFrequency"), QLatin1String(c.samplingFrequency));
        click(QLatin1String(c.command));
        // The streamed text is evaluated only when the assertion fails, so messages_[0] is not
        // read from an empty list.
        ASSERT_TRUE(messages_.empty()) << c.command << ": " << messages_[0].text.toStdString();
        EXPECT_FALSE(plotLines().empty()) << c.command << ": the retained bars are drawn as ever";
        EXPECT_FALSE(entry("mnuPlotCopyImage")->isEnabled()) << c.command;
        EXPECT_FALSE(entry("mnuPlotSaveImage")->isEnabled()) << c.command;
        plot()->setFocus();
        // On a plot that shows bars the first Right puts the cursor on bar 0; here it must leave
        // both cursor and description empty.
        QTest::keyClick(plot(), Qt::Key_Right);
        EXPECT_FALSE(plotState()->readout()->cursorBar().has_value()) << c.command << ": no cursor on a plot that shows nothing";
        EXPECT_TRUE(plot()->accessibleDescription().isEmpty()) << c.command;
    }
}

TEST_F(PlotImageTest, SavedPngIsTwiceThePlotWithTheBarsDark)
{
    sampleThen("mnuSample4", "cmdFrequencyDomain");
    // The returned path is the name as answered; the extension is added by the export, so the file
    // is opened below with ".png" appended.
    const QString path = saveImage(QStringLiteral("my plot ä"));  // no extension: PNG
    ASSERT_EQ(fileRequests_.size(), 1u);
    EXPECT_EQ(fileRequests_[0].directory, resultDirectory_);
    EXPECT_EQ(fileRequests_[0].suggestedName, QStringLiteral("spectrum.png"));
    EXPECT_EQ(fileRequests_[0].filters.size(), 3);
    EXPECT_TRUE(messages_.empty());
    const QImage image(path + QStringLiteral(".png"));
    ASSERT_FALSE(image.isNull());
    // The plot below its caption line.
    const int line = PlotImage::captionHeight(*plot());
    // The caption is added before doubling: a plot 400 high with a line of 20 gives a picture 840
    // high.
    EXPECT_EQ(image.size(), (plot()->size() + QSize(0, line)) * 2);
    EXPECT_EQ(image.pixelColor(image.width() / 2, 2 * line + 20), QColor(Qt::white));
    // Bars are placed relative to the contents rectangle, inside any frame, and in the picture
    // everything sits one caption line lower.
    const QPoint inner = plot()->contentsRect().topLeft() + QPoint(0, line);
    // Bars 594 and 606 stand six bins to either side of bin 600, so the check reaches far along
    // the axis as well as near its start.
    for (int bar : {6, 594, 606}) {
        const auto& layout = plotState()->description()->layout;
        const QPointF at = QPointF(inner) + plot()->mapping().point(layout.barX(bar), layout.half() - 200);
        // Plot coordinates are doubled to reach image pixels. A grey below 80 of 255 accepts a bar
        // whose edge is smoothed but not the white ground.
        EXPECT_LT(qGray(image.pixel(static_cast<int>(2 * at.x()), static_cast<int>(2 * at.y()))), 80) << bar;
    }

    // The clipboard gets the same picture, also through Ctrl+C on the focused plot.
    QApplication::clipboard()->clear();
    // The clipboard was emptied first, so a picture found afterwards can only come from this key
    // press.
    plot()->setFocus();
    QTest::keyClick(plot(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image().size(), image.size());
}

// The picture says what it shows in a line above the plot, which is painted below it as it was
// before the line; the plot on the screen has no such line.
TEST_F(PlotImageTest, ALineAboveThePlotSaysWhatThePictureShows)
{
    struct Case {
        const char* sample;
        const char* command;
        const char* view;
        const char* windowFunction;
        const char* line;
    };
    // The second row names Magnitude and no window function outright, so its caption does not
    // depend on what the first row chose. The time plot must come last, because the screen check
    // after the loop looks at the plot it leaves.
    const Case cases[] = {
        {"mnuSample2", "cmdFrequencyDomain", "mnuPlotDecibels", "mnuPlotWindowHann",
         "1 + 2COS(2\u03c0n/4) + 1SIN(2\u03c0n/8)   N = 10   fs = 5 Hz   Magnitude in dB   Hann"},
        {"mnuSample2", "cmdFrequencyDomain", "mnuPlotMagnitude", "mnuPlotWindowNone",
         "1 + 2COS(2\u03c0n/4) + 1SIN(2\u03c0n/8)   N = 10   fs = 5 Hz   Magnitude"},
        {"mnuSample2", "cmdTimeDomain", "mnuPlotPhase", "mnuPlotWindowBlackman",
         "1 + 2COS(2\u03c0n/4) + 1SIN(2\u03c0n/8)   N = 10   fs = 5 Hz   Time Domain"},
    };
    // Measured once, before anything is drawn, and used for each row: the height must not vary
    // with the caption's text or the kind of plot.
    const int line = PlotImage::captionHeight(*plot());
    for (const Case& c : cases) {
        sampleThen(c.sample, c.command);
        if (std::strcmp(c.command, "cmdFrequencyDomain") == 0) {
            entry(c.view)->trigger();
            entry(c.windowFunction)->trigger();
        }
        entry("mnuPlotCopyImage")->trigger();
        // QImage equality also compares the pixel format, so both sides are brought to RGB32
        // before they are compared.
        const QImage picture = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.size(), (plot()->size() + QSize(0, line)) * 2) << c.line;
        // Cutting off the top 2 * line rows leaves the plot alone, which must match the raster
        // pixel for pixel.
        EXPECT_EQ(picture.copy(0, 2 * line, picture.width(), picture.height() - 2 * line),
                  PlotImage::plotRaster(*plot()).convertToFormat(QImage::Format_RGB32))
            << c.line << ": the plot below the line as it was pictured without one";
        // All pixels less the white ones are the inked ones; a blank row would give 0.
        const QImage row = picture.copy(0, 0, picture.width(), 2 * line);
        EXPECT_GT(row.width() * row.height() - pixelsOf(row, Qt::white), 0) << c.line << ": the line is written";

        const QString svgPath = saveImage(QStringLiteral("plot.svg"));
        QFile svg(svgPath);
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(svg.readAll());
        // The texts in the order written; a text is split where a character comes from another font.
        QString written;
        // Each match captures what stands between a tag's end and </text>, and joining the runs
        // restores a caption that was split around π.
        for (const QRegularExpressionMatch& run : QRegularExpression(QStringLiteral(">([^<]*)</text>")).globalMatch(text)) {
            written += run.captured(1);
        }
        // Only the start is compared, so texts written after the caption do not matter.
        EXPECT_TRUE(written.startsWith(QString::fromUtf8(c.line))) << written.toStdString();
        // The SVG keeps the plot's own units: its view box is one caption line taller than the
        // plot and not doubled as the raster is.
        EXPECT_TRUE(text.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(plot()->width()).arg(plot()->height() + line)));
    }
    EXPECT_TRUE(messages_.empty());

    // On the screen the plot stays as it was: nothing is written above its bars (a time plot
    // shows nothing above the vertical axis's top).
    const QImage screen = plot()->grab().toImage();
    // A grabbed pixmap is measured in device pixels, so this equality expects a device pixel ratio
    // of 1.
    EXPECT_EQ(screen.size(), plot()->size());
    const PlotPainting::Canvas canvas = plot()->canvas();
    const QRect top(plot()->contentsRect().topLeft(),
                    QSize(plot()->contentsRect().width(), static_cast<int>(canvas.mapping.y(PlotGeometry::kAxisTop))));
    // Each pixel from the contents' top down to the axis top must be background; one stray pixel
    // makes the counts differ.
    EXPECT_EQ(pixelsOf(screen.copy(top), canvas.background), top.width() * top.height());
}

TEST_F(PlotImageTest, SvgAndPdf)
{
    sampleThen("mnuSample1", "cmdTimeDomain");
    // The upper-case suffix must still select SVG. The suggested name is made before the answer,
    // so it ends in .png whatever is chosen.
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
    // Rules out a file that holds little more than its header.
    EXPECT_GT(bytes.size(), 1000);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(PlotImageTest, FailedWriteIsReportedAndTheEarlierFileStays)
{
    sampleThen("mnuSample4", "cmdFrequencyDomain");
    const QString path = QDir(dir_.path()).filePath(QStringLiteral("plot.png"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    // Hidden files are listed too, so a temporary file left behind by the failed write would show
    // in the comparison at the end.
    const QStringList before = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    // Past the limit a write fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit drops to 1024 bytes. The hard limit is kept, so the process may raise
    // the soft one again. The picture has to be larger than this for the write to fail.
    const rlimit limit{1024, saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    saveImage(QStringLiteral("plot.png"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and signal handling hold for the whole process, so both are put back before the first
    // assertion that could leave the test.
    std::signal(SIGXFSZ, SIG_DFL);

    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].text.contains(QDir::toNativeSeparators(path))) << messages_[0].text.toStdString();
    EXPECT_TRUE(messages_[0].text.contains(QString::fromLatin1(std::strerror(EFBIG))));
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), before);

    // A second way to fail, at opening rather than writing. Messages accumulate, hence index 1.
    saveImage(QStringLiteral("no such directory/plot.png"));
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_TRUE(messages_[1].text.contains(QStringLiteral("no such directory")));
}

}  // namespace
