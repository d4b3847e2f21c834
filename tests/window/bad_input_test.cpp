/*
 * Checks how the window answers input it cannot use. A refused command must leave things as they
 * were, so those tests first build a good term or run, keep a copy, and compare after the refusal.
 * An unwritable file or an impossible plot is no refusal: the rest of the work is still done and
 * one message names what failed. Nothing empties messages_ along the way, so an expected size of
 * one also shows that the earlier steps raised no message.
 */
#include <ostream>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "support/number_settings_fixture.h"
#include "support/window_fixture.h"

namespace {

using BadInput = WindowTest;

// What is typed into the two boxes and the complaints expected, magnitude before period.
struct AddCase {
    const char* magnitude;
    const char* period;
    QStringList message;
};

void PrintTo(const AddCase& c, std::ostream* out)
{
    *out << "magnitude \"" << c.magnitude << "\" period \"" << c.period << "\"";
}

class RefusedAdd : public WindowTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(RefusedAdd, SaysWhichFieldAndChangesNothing)
{
    const AddCase& c = GetParam();
    // A good term from the starting values, 2COS(2πn/4), gives the refused one a table and an
    // equation to spoil.
    click("cmdAdd");
    // This has to be a copy: state() refers to the live state, which would match itself after any
    // change.
    const MainState before = state();
    type("txtMagnitude", c.magnitude);
    type("txtPeriod", c.period);

    click("cmdAdd");

    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].title, "Karvex");
    // Two bad boxes share one message, their complaints parted by an empty line.
    EXPECT_EQ(messages_[0].text, c.message.join("\n\n"));
    expectSameState(state(), before);
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("2COS(2πn/4)"));
    // The refused text stays in the boxes, where it can be corrected.
    EXPECT_EQ(text("txtMagnitude"), c.magnitude);
    EXPECT_EQ(text("txtPeriod"), c.period);
}

// 1e999 has the form of a number but lies beyond a double, which ends near 1.8e308, so it gets a
// wording of its own. In the last case 50 characters are typed and the first 40 are quoted,
// followed by an ellipsis.
INSTANTIATE_TEST_SUITE_P(
    NotANumber, RefusedAdd,
    ::testing::Values(AddCase{"abc", "4", {"Magnitude: \"abc\" is not a number."}},
                      AddCase{"2", "", {"Period (sec): \"\" is not a number."}},
                      AddCase{"1e999", "4", {"Magnitude: \"1e999\" is too large or too small."}},
                      AddCase{"2,5.1", "x", {"Magnitude: \"2,5.1\" is not a number.",
                                             "Period (sec): \"x\" is not a number."}},
                      // A long text is quoted cut short.
                      AddCase{"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij", "4",
                              {"Magnitude: \"abcdefghijabcdefghijabcdefghijabcdefghij…\" is not a number."}}));

TEST_F(BadInput, AddToAFullTableIsRefused)
{
    click("optFunction2");
    // The last free slot can still be filled without a message; only the add after this loop is
    // one too many.
    for (int i = 0; i < kCapacity; ++i) {
        click("cmdAdd");
    }
    ASSERT_EQ(state().inputTerm, kCapacity);
    ASSERT_TRUE(messages_.empty());
    const QString equation = text("txtEquation");

    click("cmdAdd");

    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].text.contains("1001 terms")) << messages_[0].text.toStdString();
    EXPECT_EQ(state().inputTerm, kCapacity);
    EXPECT_EQ(text("txtEquation"), equation);
}

struct RunCase {
    const char* noOfSample;
    const char* samplingFrequency;
    const char* extraMagnitude;  // a further COS term, or none
    const char* button;
    const char* message;         // a part of the message
};

void PrintTo(const RunCase& c, std::ostream* out)
{
    *out << c.button << " N " << c.noOfSample << " fs " << c.samplingFrequency;
    // A null char pointer must not be streamed, so this part is left out when there is no extra
    // term.
    if (c.extraMagnitude != nullptr) {
        *out << " magnitude " << c.extraMagnitude;
    }
}

class RefusedRun : public WindowTest, public ::testing::WithParamInterface<RunCase> {};

// A refused run leaves the table, the results, the listing, the plot and the file of the run before.
TEST_P(RefusedRun, SaysWhyAndChangesNothing)
{
    const RunCase& c = GetParam();
    // A good run comes first, so that there is a listing, a plot and a file to lose.
    click("cmdAdd");
    click("cmdTimeDomain");
    if (c.extraMagnitude != nullptr) {
        type("txtMagnitude", c.extraMagnitude);
        click("cmdAdd");
    }
    type("txtNoOfSample", c.noOfSample);
    type("txtSamplingFrequency", c.samplingFrequency);
    // Taken after the extra term went in, because that term is meant to stay; it is the click
    // below that must change nothing.
    const MainState before = state();
    const QString listing = text("txtResponse");
    const std::size_t bars = plotLines().size();
    const std::optional<QByteArray> file = resultFile();
    ASSERT_TRUE(file.has_value());

    click(c.button);

    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].title, "Karvex");
    EXPECT_TRUE(messages_[0].text.contains(c.message)) << messages_[0].text.toStdString();
    expectSameState(state(), before);
    EXPECT_EQ(text("txtResponse"), listing);
    EXPECT_EQ(plotLines().size(), bars);
    EXPECT_EQ(resultFile(), file);
}

// 40000 is beyond a 16-bit short, which ends at 32767, while 2000 fits one and is still refused.
// An fs of 0 is blamed on the COS term; a constant term gets past it, as ImpossiblePlot shows.
// 1e300 is accepted as a magnitude when it is added and fails only in the run, in either domain.
INSTANTIATE_TEST_SUITE_P(
    BrokenLimits, RefusedRun,
    ::testing::Values(RunCase{"abc", "100", nullptr, "cmdTimeDomain", "No of Sample: \"abc\""},
                      RunCase{"2000", "100", nullptr, "cmdFrequencyDomain", "No of Sample: \"2000\""},
                      RunCase{"-1", "100", nullptr, "cmdTimeDomain", "No of Sample: \"-1\""},
                      RunCase{"40000", "100", nullptr, "cmdTimeDomain", "No of Sample: \"40000\""},
                      RunCase{"4", "abc", nullptr, "cmdFrequencyDomain", "Sampling Frequency (Hz): \"abc\""},
                      RunCase{"4", "0", nullptr, "cmdTimeDomain", "Term 1 (COS)"},
                      RunCase{"4", "100", "1e300", "cmdTimeDomain", "range"},
                      RunCase{"1001", "100", "1e300", "cmdFrequencyDomain", "range"}));

TEST_F(BadInput, UnwritableResultFileStillShowsTheListingAndPlot)
{
    // This directory is not created, so opening a file in it for writing fails whatever rights the
    // user has.
    const QString missing = dir_.filePath("missing");
    openWindow(missing);
    click("cmdAdd");

    click("cmdTimeDomain");

    // At fs 100 the four samples span 0.03 s of a 4 s period, so the cosine has hardly fallen:
    // 2cos(2π·0.03/4) is about 1.998 and shows as 2.00.
    EXPECT_EQ(text("txtResponse"), " x[n] = { 2.00 , 2.00 , 2.00 , 2.00 , ...... + repeat term } ");
    EXPECT_EQ(plotLines().size(), 4u);
    EXPECT_EQ(state().noOfSample, 4);
    ASSERT_EQ(messages_.size(), 1u);
    // The message shows the path in the platform's own form, so the expected one is converted
    // before the search.
    EXPECT_TRUE(messages_[0].text.contains(QDir::toNativeSeparators(resultPath())))
        << messages_[0].text.toStdString();
    EXPECT_TRUE(messages_[0].text.contains("No such file or directory")) << messages_[0].text.toStdString();
}

TEST_F(BadInput, UnwritableResultFileStillLoadsTheSample)
{
    openWindow(dir_.filePath("missing"));

    // Choosing a sample writes the result file as well, which is what fails here; the signal is
    // loaded all the same.
    choose("mnuSample3");

    EXPECT_EQ(state().inputTerm, 1);
    EXPECT_EQ(state().noOfSample, 100);
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("2COS(2πn/4)"));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].text.contains(QDir::toNativeSeparators(resultPath())));
}

// Numbers as a spreadsheet cell pastes them (a line break after) and as a keyboard of each of the
// four settings types them: every box takes them.
TEST_F(BadInput, PastedAndTypedNumbersAreTakenInEachSettings)
{
    for (const auto& [name, settings] : fixtures::fourSettings()) {
        // Each round gets a new window but the same messages_, so a message from an earlier round
        // would still be seen.
        openWindow(dir_.path(), settings);
        const QString d = QString::fromStdString(settings.decimalSeparator);
        const bool spaceGroups = settings.groupSeparator == "\u202f";
        // Where U+202F, the narrow no-break space, parts the groups, a plain blank stands in for
        // it, as a keyboard types it.
        const QString thousand = spaceGroups ? QStringLiteral("1 000") : "1" + QString::fromStdString(settings.groupSeparator) + "000";
        // setText brings the line break along as a paste does. With a comma for groups and a point
        // for decimals, the boxes get "1,000" and " 4.5", to be read as 1000 and 4.5.
        control<QLineEdit>("txtMagnitude")->setText(thousand + "\r\n");
        control<QLineEdit>("txtPeriod")->setText(" 4" + d + "5\n");
        click("cmdAdd");
        if (spaceGroups) {
            // U+00A0, the ordinary no-break space, has to pass for U+202F too; this adds a second
            // term of 2000.
            control<QLineEdit>("txtMagnitude")->setText(QString::fromUtf8("2\u00a0000\n"));
            click("cmdAdd");
        }
        control<QLineEdit>("txtNoOfSample")->setText("10\n");
        control<QLineEdit>("txtSamplingFrequency")->setText("2" + d + "5\r\n");
        click("cmdTimeDomain");
        EXPECT_TRUE(messages_.empty()) << name << ": " << (messages_.empty() ? "" : messages_[0].text.toStdString());
        ASSERT_EQ(state().inputTerm, spaceGroups ? 2 : 1) << name;
        EXPECT_EQ(state().inputArray[kMagnitudeRow][0], 1000) << name;
        EXPECT_EQ(state().inputArray[kPeriodRow][0], 4.5) << name;
        if (spaceGroups) EXPECT_EQ(state().inputArray[kMagnitudeRow][1], 2000) << name;
        EXPECT_EQ(state().noOfSample, 10) << name;
        EXPECT_EQ(state().samplingFrequency, 2.5) << name;
        // The header keeps each box on its line, so that the file opens again.
        const std::optional<QByteArray> file = resultFile();
        ASSERT_TRUE(file.has_value()) << name;
        EXPECT_TRUE(file->contains(("\r\nsampling Frequency: 2" + d + "5\r\nNo of sample : 10\r\n").toUtf8())) << name;
        // Queued before Ctrl+O is pressed, since the file name hook takes its answer while the key
        // is handled.
        answerFileDialog(resultPath());
        QTest::keyClick(control<QWidget>("txtEquation"), Qt::Key_O, Qt::ControlModifier);
        EXPECT_TRUE(messages_.empty()) << name << ": " << (messages_.empty() ? "" : messages_[0].text.toStdString());
    }
}

struct PlotCase {
    const char* samplingFrequency;
    const char* option;
    const char* message;  // a part of the message
};

void PrintTo(const PlotCase& c, std::ostream* out)
{
    *out << "fs " << c.samplingFrequency;
}

class ImpossiblePlot : public WindowTest, public ::testing::WithParamInterface<PlotCase> {};

TEST_P(ImpossiblePlot, StillListsAndWritesAndSaysWhy)
{
    const PlotCase& c = GetParam();
    click(c.option);
    click("cmdAdd");
    type("txtSamplingFrequency", c.samplingFrequency);

    click("cmdTimeDomain");

    // At fs 0.001 the samples lie 1000 s apart, which is 250 whole periods of 4 s, so the COS case
    // gives 2.00 each time. The other two cases use a constant term.
    EXPECT_EQ(text("txtResponse"), " x[n] = { 2.00 , 2.00 , 2.00 , 2.00 , ...... + repeat term } ");
    EXPECT_TRUE(plotLines().empty());
    const std::optional<QByteArray> file = resultFile();
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->startsWith("Equation : "));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].text.contains(c.message)) << messages_[0].text.toStdString();
}

// Bars stand 500 / fs apart: 0.001 would put them 500000 units from each other, -0.001 as far to
// the other side, and 0 gives no distance at all. The case with 0 needs the constant term, as a
// COS term would have the whole run refused.
INSTANTIATE_TEST_SUITE_P(NoPlot, ImpossiblePlot,
                         ::testing::Values(PlotCase{"0", "optFunction2", "0 Hz"},
                                           PlotCase{"0.001", "optFunction0", "the bars would lie outside the plot; choose a larger fs."},
                                           PlotCase{"-0.001", "optFunction2", "choose a larger fs."}));

}  // namespace
