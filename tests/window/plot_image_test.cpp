// The plot's image export on the real window: Copy Image and Save Image As… (PNG, SVG, PDF), when
// they are offered, what they write and a write that fails.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QTest>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include "support/plot_window_fixture.h"

namespace {

using PlotImageTest = PlotWindowTest;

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
    entry("mnuPlotSaveImage")->trigger();
    EXPECT_TRUE(fileRequests_.empty());

    // Plots that show nothing: N = 0 in Frequency Domain, and bars all of height 0 at one place.
    struct NothingShown {
        const char* magnitude;
        const char* noOfSample;
        const char* samplingFrequency;
        const char* command;
    };
    for (const NothingShown& c : {NothingShown{"2", "0", "100", "cmdFrequencyDomain"},
                                  NothingShown{"0", "20", "1e9", "cmdTimeDomain"}}) {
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
        QTest::keyClick(plot(), Qt::Key_Right);
        EXPECT_FALSE(plotState()->readout()->cursorBar().has_value()) << c.command << ": no cursor on a plot that shows nothing";
        EXPECT_TRUE(plot()->accessibleDescription().isEmpty()) << c.command;
    }
}

TEST_F(PlotImageTest, SavedPngIsTwiceThePlotWithTheBarsDark)
{
    sampleThen("mnuSample4", "cmdFrequencyDomain");
    const QString path = saveImage(QStringLiteral("my plot ä"));  // no extension: PNG
    ASSERT_EQ(fileRequests_.size(), 1u);
    EXPECT_EQ(fileRequests_[0].directory, resultDirectory_);
    EXPECT_EQ(fileRequests_[0].suggestedName, QStringLiteral("spectrum.png"));
    EXPECT_EQ(fileRequests_[0].filters.size(), 3);
    EXPECT_TRUE(messages_.empty());
    const QImage image(path + QStringLiteral(".png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), plot()->size() * 2);
    EXPECT_EQ(image.pixelColor(image.width() / 2, 20), QColor(Qt::white));
    const QPoint inner = plot()->contentsRect().topLeft();
    for (int bar : {6, 594, 606}) {
        const auto& layout = plotState()->description()->layout;
        const QPointF at = QPointF(inner) + plot()->mapping().point(layout.barX(bar), layout.half() - 200);
        EXPECT_LT(qGray(image.pixel(static_cast<int>(2 * at.x()), static_cast<int>(2 * at.y()))), 80) << bar;
    }

    // The clipboard gets the same picture, also through Ctrl+C on the focused plot.
    QApplication::clipboard()->clear();
    plot()->setFocus();
    QTest::keyClick(plot(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image().size(), image.size());
}

TEST_F(PlotImageTest, SvgAndPdf)
{
    sampleThen("mnuSample1", "cmdTimeDomain");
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

TEST_F(PlotImageTest, FailedWriteIsReportedAndTheEarlierFileStays)
{
    sampleThen("mnuSample4", "cmdFrequencyDomain");
    const QString path = QDir(dir_.path()).filePath(QStringLiteral("plot.png"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    const QStringList before = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
    // Past the limit a write fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const rlimit limit{1024, saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    saveImage(QStringLiteral("plot.png"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].text.contains(QDir::toNativeSeparators(path))) << messages_[0].text.toStdString();
    EXPECT_TRUE(messages_[0].text.contains(QString::fromLatin1(std::strerror(EFBIG))));
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), before);

    saveImage(QStringLiteral("no such directory/plot.png"));
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_TRUE(messages_[1].text.contains(QStringLiteral("no such directory")));
}

}  // namespace
