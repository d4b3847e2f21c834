/*
 * Works the window's buttons and menu entries and checks what each one changes and what it must
 * leave alone. Adding a term touches the table and the equation; a domain button also computes,
 * lists, plots and writes the file; a sample replaces the signal and writes the file but shows no
 * result. The two Clear entries split the work between signal and display. Where a test types
 * nothing, it relies on the window's starting values: magnitude 2, period 4, N 4, fs 100 and COS.
 */
#include <ostream>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QMenuBar>
#include <QTest>

#include "window/plot/line_element.h"
#include "window/messages.h"
#include "support/window_fixture.h"

namespace {

using Commands = WindowTest;

// Builds the bytes of a result file: the last line ends with CR LF like the others, and an empty
// text makes a blank line.
QByteArray lines(const QStringList& texts)
{
    QByteArray bytes;
    for (const QString& text : texts) {
        bytes += text.toUtf8() + "\r\n";
    }
    return bytes;
}

struct AddCase {
    const char* option;
    // A double, because the code is kept in a row of the same table as the magnitude and the
    // period.
    double code;
    const char* equation;
};

void PrintTo(const AddCase& c, std::ostream* out)
{
    *out << c.option;
}

class AddWithOption : public WindowTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddWithOption, AppendsTheTermAndRebuildsTheEquation)
{
    const AddCase& c = GetParam();
    click(c.option);
    click("cmdAdd");

    EXPECT_EQ(state().inputTerm, 1);
    EXPECT_EQ(state().inputArray[kMagnitudeRow][0], 2.0);
    EXPECT_EQ(state().inputArray[kFunctionCodeRow][0], c.code);
    EXPECT_EQ(state().inputArray[kPeriodRow][0], 4.0);  // stored for DC too
    // A DC term shows its magnitude alone, although its period is in the table.
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8(c.equation));
    // Adding computes nothing: listing, plot and file wait for a domain button.
    EXPECT_EQ(text("txtResponse"), "");
    EXPECT_TRUE(plotLines().empty());
    EXPECT_FALSE(resultFile().has_value());
    EXPECT_TRUE(messages_.empty());
}

INSTANTIATE_TEST_SUITE_P(EachOption, AddWithOption,
                         ::testing::Values(AddCase{"optFunction0", kCos, "2COS(2πn/4)"},
                                           AddCase{"optFunction1", kSin, "2SIN(2πn/4)"},
                                           AddCase{"optFunction2", kDc, "2"}));

TEST_F(Commands, AddJoinsTheTermsOfTheEquation)
{
    type("txtMagnitude", "1");
    click("optFunction2");
    click("cmdAdd");
    type("txtMagnitude", "-2.5");
    type("txtPeriod", "0.25");
    click("optFunction1");
    click("cmdAdd");

    EXPECT_EQ(state().inputTerm, 2);
    // A negative magnitude keeps its own sign behind the joining plus.
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("1 + -2.5SIN(2πn/0.25)"));
}

TEST_F(Commands, TimeDomainTwiceShowsOneListingAndOnePlot)
{
    click("cmdAdd");
    click("cmdTimeDomain");
    // The second click must replace what the first one showed, not add to it.
    click("cmdTimeDomain");

    EXPECT_EQ(text("txtResponse"), " x[n] = { 2.00 , 2.00 , 2.00 , 2.00 , ...... + repeat term } ");
    // Four bars, not eight. At fs 100 a step is 500 / 100 = 5, so with the axis at 720 they stand
    // at 725, 730, 735 and 740.
    ASSERT_EQ(plotLines().size(), 4u);
    EXPECT_EQ(plotLines()[0].x1, 725.0f);  // one step of 500 / fs right of the axis
    EXPECT_EQ(plotLines()[3].x1, 740.0f);
    EXPECT_EQ(plotLines()[0].penWidth, 3);
    EXPECT_EQ(state().noOfSample, 4);
    EXPECT_EQ(state().samplingFrequency, 100.0);
    // The file holds both sequences although only the time domain was asked for. F[0] is the sum
    // of the samples, 4 times about 2, and the nearly equal samples cancel out in the other three.
    EXPECT_EQ(resultFile(), lines({QString::fromUtf8("Equation : 2COS(2πn/4)"), "sampling Frequency: 100",
                                   "No of sample : 4", "", "", "x[0] = 2.00", "x[1] = 2.00", "x[2] = 2.00",
                                   "x[3] = 2.00", "", "", "F[0] = 8.00", "F[1] = 0.00", "F[2] = 0.00",
                                   "F[3] = 0.00"}));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(Commands, FrequencyDomainListsNValuesAndPlotsAThousand)
{
    click("cmdAdd");
    click("cmdTimeDomain");
    click("cmdFrequencyDomain");

    // The listing stops after N values, here 4, while the plot runs on through the repeats.
    EXPECT_EQ(text("txtResponse"), " F[k] = { 8.00 , 0.00 , 0.00 , 0.00 , ...... + repeat term } ");
    EXPECT_EQ(plotLines().size(), 1000u);
    EXPECT_EQ(state().dftArray[4], state().dftArray[0]);  // the spectrum repeats beyond N
    EXPECT_TRUE(messages_.empty());
}

// N and fs are kept as text because they are compared with the boxes and with the file's header
// lines.
struct SampleCase {
    int index;
    std::vector<std::array<double, 3>> terms;  // magnitude, code, period
    const char* noOfSample;
    const char* samplingFrequency;
    const char* equation;
};

void PrintTo(const SampleCase& c, std::ostream* out)
{
    *out << "Sample" << c.index;
}

class SampleEntry : public WindowTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleEntry, ReplacesTheSignalAndWritesTheFileButShowsNothing)
{
    const SampleCase& c = GetParam();
    // Earlier terms, a listing and a plot that the example has to replace.
    for (int i = 0; i < 5; ++i) {
        // Five terms are more than the longest example has, which is three, so a slot that is not
        // cleared would be noticed.
        click("cmdAdd");
    }
    click("cmdTimeDomain");

    choose(QStringLiteral("mnuSample%1").arg(c.index));

    ASSERT_EQ(state().inputTerm, static_cast<std::int16_t>(c.terms.size()));
    for (int term = 0; term < kCapacity; ++term) {
        for (int row = 0; row < 3; ++row) {
            // Slots behind the example's own terms must be back at zero, up to the end of the
            // table.
            const double expected = term < static_cast<int>(c.terms.size()) ? c.terms[term][row] : 0.0;
            ASSERT_EQ(state().inputArray[row][term], expected) << "row " << row << " term " << term;
        }
    }
    EXPECT_EQ(text("txtNoOfSample"), c.noOfSample);
    EXPECT_EQ(text("txtSamplingFrequency"), c.samplingFrequency);
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8(c.equation));
    EXPECT_EQ(text("txtResponse"), "");
    EXPECT_TRUE(plotLines().empty());
    // The plot loses its bars but keeps its axes.
    EXPECT_TRUE(control<LineElement>("LineXAxis")->isVisible());
    EXPECT_EQ(state().noOfSample, QString(c.noOfSample).toShort());

    const std::optional<QByteArray> file = resultFile();
    ASSERT_TRUE(file.has_value());
    const QList<QByteArray> fileLines = file->split('\n');
    // Three header lines, two blank ones, N samples, two blank ones and N spectrum values make 7 +
    // 2N lines. Splitting leaves one more, empty piece after the last line feed, so N = 20 gives
    // 48.
    ASSERT_EQ(fileLines.size(), 7 + 2 * state().noOfSample + 1);  // every line ends with CR LF
    // The split takes away the line feed alone, so each piece still ends with its carriage return.
    EXPECT_EQ(fileLines[0], "Equation : " + QByteArray(c.equation) + "\r");
    EXPECT_EQ(fileLines[1], "sampling Frequency: " + QByteArray(c.samplingFrequency) + "\r");
    EXPECT_EQ(fileLines[2], "No of sample : " + QByteArray(c.noOfSample) + "\r");
    EXPECT_TRUE(messages_.empty());
}

// The DC terms have periods too, 10 and 1, which the table has to keep though the equation leaves
// them out.
INSTANTIATE_TEST_SUITE_P(
    EachExample, SampleEntry,
    ::testing::Values(SampleCase{1, {{4, kDc, 10}}, "20", "5", "4"},
                      SampleCase{2, {{1, kDc, 1}, {2, kCos, 4}, {1, kSin, 8}}, "10", "5",
                                 "1 + 2COS(2πn/4) + 1SIN(2πn/8)"},
                      SampleCase{3, {{2, kCos, 4}}, "100", "10", "2COS(2πn/4)"},
                      SampleCase{4, {{2, kCos, 4}, {2, kCos, 8}, {2, kCos, 12}}, "600", "25",
                                 "2COS(2πn/4) + 2COS(2πn/8) + 2COS(2πn/12)"}));

TEST_F(Commands, SampleOneWritesItsWholeResultFile)
{
    choose("mnuSample1");

    QStringList expected = {"Equation : 4", "sampling Frequency: 5", "No of sample : 20", "", ""};
    for (int n = 0; n < 20; ++n) {
        expected << QStringLiteral("x[%1] = 4.00").arg(n);
    }
    // Twenty samples of 4 add up to 80 in F[0]; a constant has nothing at the other frequencies,
    // so the rest are 0.00.
    expected << "" << "" << "F[0] = 80.00";
    for (int k = 1; k < 20; ++k) {
        expected << QStringLiteral("F[%1] = 0.00").arg(k);
    }
    EXPECT_EQ(resultFile(), lines(expected));
}

TEST_F(Commands, MenuAccessKeysReachTheCommands)
{
    // Alt+S only opens the menu, so an entry still has to be picked with the keys below.
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::AltModifier);
    auto* menu = control<QMenu>("munSample");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu, Qt::Key_Down);  // from Sample1, which the open menu highlights
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("1 + 2COS(2πn/4) + 1SIN(2πn/8)"));

    // About sits on the bar without a menu, so its access key runs it at once.
    QTest::keyClick(window_.get(), Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, Messages::aboutText());
}

// ClearEquation and ClearResponse share C: the key highlights them in turn and runs neither.
TEST_F(Commands, SharedAccessKeyHighlightsInTurnAndEnterRunsTheHighlighted)
{
    click("cmdAdd");
    click("cmdTimeDomain");
    const QString equation = text("txtEquation");
    QMenuBar* bar = window_->menuBar();

    QTest::keyClick(window_.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(bar->activeAction(), control<QAction>("mnuClearEquation"));
    QTest::keyClick(window_.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(bar->activeAction(), control<QAction>("mnuClearResponse"));
    // If a highlight had run its entry, the term or the listing would be gone by now.
    EXPECT_EQ(state().inputTerm, 1);
    EXPECT_FALSE(text("txtResponse").isEmpty());

    // ClearResponse is the one highlighted, so the listing goes and the equation stays.
    QTest::keyClick(window_.get(), Qt::Key_Return);
    EXPECT_EQ(text("txtResponse"), "");
    EXPECT_EQ(text("txtEquation"), equation);
    EXPECT_EQ(state().inputTerm, 1);
    EXPECT_EQ(bar->activeAction(), nullptr);

    QTest::keyClick(window_.get(), Qt::Key_C, Qt::AltModifier);
    // Escape drops the highlight without running it; had ClearEquation run, the term would be
    // gone.
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    EXPECT_EQ(bar->activeAction(), nullptr);
    EXPECT_EQ(state().inputTerm, 1);
    EXPECT_EQ(text("txtEquation"), equation);
}

TEST_F(Commands, ClearEquationEmptiesTheSignalButKeepsWhatIsShown)
{
    choose("mnuSample2");
    // The sample alone shows no listing and no bars, so this click is needed to have something
    // that can stay.
    click("cmdTimeDomain");
    const QString listing = text("txtResponse");
    const std::size_t bars = plotLines().size();

    choose("mnuClearEquation");

    // The expected state is a new one with just N and fs filled in from the second sample. The
    // computed results therefore have to go along with the terms, even though listing and plot
    // still show them.
    MainState empty;
    empty.noOfSample = 10;
    empty.samplingFrequency = 5;
    expectSameState(state(), empty);
    EXPECT_EQ(text("txtEquation"), "");
    EXPECT_EQ(text("txtResponse"), listing);
    EXPECT_EQ(plotLines().size(), bars);
    EXPECT_EQ(text("txtNoOfSample"), "10");
    EXPECT_EQ(text("txtSamplingFrequency"), "5");
}

TEST_F(Commands, ClearResponseEmptiesWhatIsShownButKeepsTheSignal)
{
    choose("mnuSample2");
    click("cmdTimeDomain");
    const auto table = state().inputArray;

    choose("mnuClearResponse");

    EXPECT_EQ(text("txtResponse"), "");
    EXPECT_TRUE(plotLines().empty());
    // The stored results have to go as well as their display; the term table is the part that
    // stays.
    EXPECT_TRUE(state().sampleArray == Sequence{});
    EXPECT_TRUE(state().dftArray == Sequence{});
    EXPECT_TRUE(state().inputArray == table);
    EXPECT_EQ(state().inputTerm, 3);
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("1 + 2COS(2πn/4) + 1SIN(2πn/8)"));
    // Axes and label belong to the plot's frame, not to the response, so clearing must not hide
    // them.
    EXPECT_TRUE(control<LineElement>("LineXAxis")->isVisible());
    EXPECT_TRUE(control<LineElement>("LineYAxis")->isVisible());
    EXPECT_TRUE(control<QLabel>("Label5")->isVisible());
}

TEST_F(Commands, AboutShowsTheSevenPiecesJoined)
{
    choose("mnuAbout");

    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(messages_[0].title, "Karvex");
    // Compared with the text written out, not with Messages::aboutText(), so a change of wording
    // there shows up here. The pieces are joined with nothing added between them.
    EXPECT_EQ(messages_[0].text,
              "The program demonstrate the digial superposition of several harmonic signal.And plot the "
              "corresponding Fourier transform spectrums.Users can add the harmonic function to the input "
              "stream. When program start,it will perform sampling of the analogy input signal according the "
              "samplingfrequency and the number of sample of the input. After x[n] is obtained, thefurther "
              "process is calculate the DFT X[k] of the input x[n]. Graphic in timedomain and frequnecy "
              "domain spectrums will also be ploted. ");
}

}  // namespace
