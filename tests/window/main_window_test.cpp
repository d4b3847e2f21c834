#include <algorithm>
#include <ostream>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

#include "window/message_box.h"
#include "window/plot/line_element.h"
#include "support/window_fixture.h"

namespace {

using MainWindow = WindowTest;

TEST_F(MainWindow, OpensWithItsCaptionAndInitialTexts)
{
    EXPECT_EQ(window_->windowTitle(), "Karvex Fourier Analysis V0.1");
    EXPECT_EQ(text("txtNoOfSample"), "4");
    EXPECT_EQ(text("txtSamplingFrequency"), "100");
    EXPECT_EQ(text("txtMagnitude"), "2");
    EXPECT_EQ(text("txtPeriod"), "4");
    EXPECT_TRUE(control<QRadioButton>("optFunction0")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("optFunction1")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("optFunction2")->isChecked());
    EXPECT_EQ(text("txtEquation"), "");
    EXPECT_EQ(text("txtResponse"), "");
    EXPECT_EQ(state().inputTerm, 0);
    EXPECT_TRUE(plotLines().empty());
    EXPECT_FALSE(resultFile().has_value());
}

TEST_F(MainWindow, ShowsTheCaptionsOfItsButtonsLabelsAndMenus)
{
    const std::pair<const char*, const char*> captions[] = {
        {"cmdAdd", "Add Harmonic Functions"},
        {"optFunction0", "COS"},
        {"optFunction1", "SIN"},
        {"optFunction2", "DC"},
        {"cmdTimeDomain", "Time Domain"},
        {"cmdFrequencyDomain", "Frequency Domain"},
        {"Label1", "No of Sample:"},
        {"Label2", "Magnitude"},
        {"Label3", "Period (sec)"},
        {"Label4", "Calculation Result:"},
        {"Label5", "0"},
        {"Label6", "Sampling Frequency (Hz)"},
        {"Label7", "The output data will be written to files txtDFT.txt"},
    };
    for (const auto& [name, caption] : captions) {
        EXPECT_EQ(text(name), caption) << name;
    }
    EXPECT_TRUE(control<QLabel>("Label7")->font().italic());

    QStringList bar;
    for (const QAction* item : window_->menuBar()->actions()) {
        bar << item->text();
    }
    EXPECT_EQ(bar, QStringList({"&Sample", "&ClearEquation", "&ClearResponse", "&About"}));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(control<QAction>(QStringLiteral("mnuSample%1").arg(i))->text(), QStringLiteral("Sample%1").arg(i));
    }
}

// Every caption is shown whole within its control's fixed size, in the face the window picked.
TEST_F(MainWindow, NoCaptionIsClipped)
{
    for (const char* name : {"cmdAdd", "cmdTimeDomain", "cmdFrequencyDomain", "optFunction0", "optFunction1",
                             "optFunction2"}) {
        const QWidget* button = control<QWidget>(name);
        EXPECT_LE(button->sizeHint().width(), button->width())
            << name << " in " << QFontInfo(button->font()).family().toStdString();
    }
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"}) {
        const QLabel* label = control<QLabel>(name);
        const QFontMetrics metrics(label->font());
        for (const QString& word : label->text().split(' ')) {
            EXPECT_LE(metrics.horizontalAdvance(word), label->contentsRect().width()) << name;
        }
        EXPECT_LE(label->heightForWidth(label->width()), label->height())
            << name << " in " << QFontInfo(label->font()).family().toStdString();
    }
}

TEST_F(MainWindow, NamesTheControlsWithoutACaptionForScreenReaders)
{
    const std::pair<const char*, const char*> names[] = {
        {"txtEquation", "Equation"},
        {"txtNoOfSample", "No of Sample"},
        {"txtMagnitude", "Magnitude"},
        {"txtSamplingFrequency", "Sampling Frequency (Hz)"},
        {"txtPeriod", "Period (sec)"},
        {"txtResponse", "Calculation Result"},
        {"picResponse", "Plot"},
    };
    for (const auto& [name, accessible] : names) {
        EXPECT_EQ(control<QWidget>(name)->accessibleName(), accessible) << name;
    }
}

TEST_F(MainWindow, RestoredClientAreaIs11400By10620Twips)
{
    ASSERT_FALSE(window_->isMaximized());
    const QWidget* client = window_->centralWidget();
    EXPECT_EQ(client->width(), qRound(11400 * client->logicalDpiX() / 1440.0));
    EXPECT_EQ(client->height(), qRound(10620 * client->logicalDpiY() / 1440.0));
}

TEST_F(MainWindow, PlacesTheAxesOnThePlot)
{
    EXPECT_EQ(control<LineElement>("LineXAxis")->line(), QLineF(0, 3068, 15016, 3068));
    EXPECT_EQ(control<LineElement>("LineYAxis")->line(), QLineF(720, 120, 720, 6000));
    auto* plot = control<PlotSurface>("picResponse");
    // The outer size in pixels is the twips size at the screen's resolution.
    EXPECT_EQ(plot->width(), qRound(15016 * plot->logicalDpiX() / 1440.0));
    EXPECT_EQ(plot->height(), qRound(6136 * plot->logicalDpiY() / 1440.0));
    EXPECT_LT(plot->innerWidth(), 15016.0f);
    EXPECT_LT(plot->innerHeight(), 6136.0f);
}

struct TabCase {
    const char* option;  // the selected option button, the one tab stop of the three
    QStringList order;
};

void PrintTo(const TabCase& c, std::ostream* out)
{
    *out << c.option;
}

class TabOrder : public WindowTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabOrder, TabMovesThroughTheControlsByRisingTabIndex)
{
    const TabCase& c = GetParam();
    click(c.option);
    QStringList visited;
    for (int i = 0; i <= c.order.size(); ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, c.order + QStringList{c.order.front()});
}

INSTANTIATE_TEST_SUITE_P(
    OptionGroups, TabOrder,
    ::testing::Values(TabCase{"optFunction0",
                              {"optFunction0", "txtPeriod", "txtMagnitude", "cmdAdd", "cmdTimeDomain",
                               "picResponse", "txtEquation", "cmdFrequencyDomain", "txtNoOfSample",
                               "txtSamplingFrequency", "txtResponse"}},
                      TabCase{"optFunction2",
                              {"optFunction2", "cmdFrequencyDomain", "txtNoOfSample", "txtSamplingFrequency",
                               "txtResponse", "txtPeriod", "txtMagnitude", "cmdAdd", "cmdTimeDomain",
                               "picResponse", "txtEquation"}}));

// A message box is as wide as its longest line: a line wider than the box would make of it unwrapped
// (which wraps beyond half the screen) is shown on one line where it fits on the screen the box is on,
// and a line too long for that screen wraps inside a box that stays on it. The line is measured in
// the label's own font and against the box's own screen, whatever fonts and screen the machine has.
struct LongLineCase {
    const char* name;
    // The long line's width in hundredths of the screen's available width, counted up to 1024
    // pixels: 55 is beyond where Qt's box wraps on its own (half the screen, at most 500 pixels) and
    // within the room a box has on any screen.
    int percentOfScreen;
    bool fitsOnOneLine;
};

class LongestLine : public WindowTest, public ::testing::WithParamInterface<LongLineCase> {};

TEST_P(LongestLine, IsShownWholeWhereTheScreenAllowsAndTheBoxStaysOnTheScreen)
{
    QMessageBox probe(QMessageBox::Warning, "Karvex", "x", QMessageBox::Ok, window_.get());
    const auto* probeLabel = probe.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(probeLabel, nullptr);
    ASSERT_NE(probe.screen(), nullptr);
    const int screenWidth = probe.screen()->availableGeometry().width();
    const QFontMetrics metrics(probeLabel->font());
    const int target = std::min(screenWidth, 1024) * GetParam().percentOfScreen / 100;
    QString line = QStringLiteral("The signal");
    // Grown a letter at a time, so that it ends within a letter of the width asked for.
    for (int i = 0; metrics.horizontalAdvance(line) < target; ++i) {
        line += i % 8 == 0 ? QChar(u' ') : QChar(char16_t(u'a' + i % 26));
    }
    const QString text = line + QStringLiteral("\n\nA short line.");
    QMessageBox box(QMessageBox::Warning, "Karvex", text, QMessageBox::Ok, window_.get());
    box.setTextFormat(Qt::PlainText);
    MessageBox::fitToLongestLine(box);
    box.show();
    QCoreApplication::processEvents();
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_LE(box.frameGeometry().width(), screenWidth);
    if (GetParam().fitsOnOneLine) {
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(line)) << "the long line is not wrapped";
        EXPECT_LT(label->height(), 6 * QFontMetrics(label->font()).height()) << "the box is of a size to read";
    } else {
        EXPECT_LT(label->width(), QFontMetrics(label->font()).horizontalAdvance(line));
    }
}

INSTANTIATE_TEST_SUITE_P(
    MessageBox, LongestLine,
    ::testing::Values(LongLineCase{"WiderThanHalfTheScreen", 55, true}, LongLineCase{"TwiceTheScreen", 200, false}),
    [](const ::testing::TestParamInfo<LongLineCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindow, OpensWithTheFocusOnTheSelectedOption)
{
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("optFunction0"));
}

}  // namespace
