// The equation box's context menu: Remove Last Term and Use This Equation.
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <ostream>

#include "support/number_settings_fixture.h"
#include "support/window_fixture.h"

namespace {

// The tests find both entries by their visible text, so a caption changed in the window must be
// changed here too.
const QString kRemove = QStringLiteral("Remove Last Term");
const QString kUse = QStringLiteral("Use This Equation");

using EquationMenu = WindowTest;

// The box as a user leaves it after editing (typing, pasting): QTest cannot type a π.
void edit(QPlainTextEdit* box, const char* text)
{
    // The text is replaced whole, without key events, so nothing of the former equation is left in
    // the box.
    box->setFocus();
    box->setPlainText(QString::fromUtf8(text));
}

TEST_F(EquationMenu, KeepsTheStandardEntriesAndRemoveIsDisabledWithAnEmptyTable)
{
    // Qt hands ownership of this menu to the caller. It is never shown and only lists the entries
    // the box's own menu must still hold.
    std::unique_ptr<QMenu> plain(control<QPlainTextEdit>("txtEquation")->createStandardContextMenu());
    QMenu* menu = openContextMenu("txtEquation");
    ASSERT_NE(menu, nullptr);
    for (const QAction* action : plain->actions()) {
        // The ampersand that marks a shortcut letter is stripped from a copy of the text, because
        // the lookup goes by the plain caption.
        EXPECT_NE(menuEntry(menu, QString(action->text()).remove(u'&')), nullptr) << action->text().toStdString();
    }
    ASSERT_NE(menuEntry(menu, kRemove), nullptr);
    ASSERT_NE(menuEntry(menu, kUse), nullptr);
    EXPECT_FALSE(menuEntry(menu, kRemove)->isEnabled());
    EXPECT_TRUE(menuEntry(menu, kUse)->isEnabled());
    menu->close();

    // With the initial texts, magnitude 2, period 4 and COS, this puts one term in the table,
    // enough to enable Remove. The menu is opened anew to read its state after the add.
    click("cmdAdd");
    menu = openContextMenu("txtEquation");
    EXPECT_TRUE(menuEntry(menu, kRemove)->isEnabled());
    menu->close();
}

// The last term goes, the stored results with it as after ClearEquation; the listing and the plot
// stay. The next run is that of the shorter table, as if it had been typed in.
TEST_F(EquationMenu, RemoveLastTermOnSample2)
{
    choose("mnuSample2");
    click("cmdTimeDomain");
    const QString listing = text("txtResponse");
    const std::size_t bars = plotLines().size();
    chooseFromContextMenu("txtEquation", kRemove);

    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("1 + 2COS(2πn/4)"));
    // Sample2 has three terms, so one removal leaves two.
    EXPECT_EQ(state().inputTerm, 2);
    EXPECT_TRUE(state().sampleArray == Sequence{});
    EXPECT_TRUE(state().dftArray == Sequence{});
    EXPECT_EQ(text("txtResponse"), listing);
    EXPECT_EQ(plotLines().size(), bars);

    click("cmdTimeDomain");
    // State, listing and file are kept before the second window opens, since the helpers read the
    // current window from then on.
    const MainState removed = state();
    const QString removedListing = text("txtResponse");
    const auto removedFile = resultFile();

    // A directory of its own keeps the second window's result file apart from the first's.
    QTemporaryDir typed;
    openWindow(typed.path());
    // The shortened table by hand: 1 as DC, then 2COS with period 4, and after them Sample2's N =
    // 10 and fs = 5.
    type("txtMagnitude", "1");
    type("txtPeriod", "1");
    click("optFunction2");
    click("cmdAdd");
    type("txtMagnitude", "2");
    type("txtPeriod", "4");
    click("optFunction0");
    click("cmdAdd");
    type("txtNoOfSample", "10");
    type("txtSamplingFrequency", "5");
    click("cmdTimeDomain");

    expectSameState(removed, state());
    EXPECT_EQ(removedListing, text("txtResponse"));
    EXPECT_EQ(removedFile, resultFile());
    EXPECT_TRUE(messages_.empty());
}

struct EditCase {
    const char* name;
    bool german;
    const char* edited;
    // Each term is magnitude, kind and period; a DC term is expected with period 0.
    Terms::TermList terms;
    const char* rewritten;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// bytes.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class UseThisEquation : public WindowTest, public ::testing::WithParamInterface<EditCase> {};

// Sample2 stands in the table; the edited text replaces it and the box shows it as the table prints.
TEST_P(UseThisEquation, ReplacesTheTableByTheEditedText)
{
    const EditCase& c = GetParam();
    // The German window must open before the sample is chosen, or the sample would go to the
    // window being replaced.
    if (c.german) openWindow(dir_.path(), fixtures::german());
    choose("mnuSample2");
    click("cmdTimeDomain");
    const QString listing = text("txtResponse");
    edit(control<QPlainTextEdit>("txtEquation"), c.edited);
    chooseFromContextMenu("txtEquation", kUse);

    EXPECT_TRUE(Terms::termsOf(state().inputArray, state().inputTerm) == c.terms);
    // Filling a fresh state gives the expected array, cells past the last term included.
    // "PlusWithoutBlanks" puts two terms where Sample2 had three, so the third's cells must be
    // back at their defaults.
    MainState cleanTable;
    (void)Terms::replaceTerms(cleanTable, c.terms);
    EXPECT_TRUE(state().inputArray == cleanTable.inputArray) << "cells beyond the terms are cleared";
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8(c.rewritten));
    EXPECT_TRUE(state().sampleArray == Sequence{}) << "results of other terms are cleared";
    EXPECT_EQ(text("txtResponse"), listing);
    EXPECT_TRUE(messages_.empty());
}

// The plus in -1E+3 belongs to the exponent, so the term is -1000 and not split. A minus between
// terms becomes the sign of the next one: "- 1" is read as -1 and printed as "+ -1". Blanks alone
// give an empty table, not an error.
INSTANTIATE_TEST_SUITE_P(
    Texts, UseThisEquation,
    ::testing::Values(
        EditCase{"English", false, "3+ 2.5sin(2πn/8)  +  -1E+3COS(2πn/0.25)",
                 {{3, kDc, 0}, {2.5, kSin, 8}, {-1000, kCos, 0.25}}, "3 + 2.5SIN(2πn/8) + -1000COS(2πn/0.25)"},
        EditCase{"German", true, "1,5COS(2πn/0,25) + 2", {{1.5, kCos, 0.25}, {2, kDc, 0}},
                 "1,5COS(2πn/0,25) + 2"},
        EditCase{"Empty", false, "  ", {}, ""},
        EditCase{"PlusWithoutBlanks", false, "2COS(2πn/4)+1", {{2, kCos, 4}, {1, kDc, 0}}, "2COS(2πn/4) + 1"},
        EditCase{"MinusBetweenTerms", false, "2COS(2πn/4) - 1", {{2, kCos, 4}, {-1, kDc, 0}}, "2COS(2πn/4) + -1"},
        EditCase{"GermanMinus", true, "2sin(2πn/4)-1,5", {{2, kSin, 4}, {-1.5, kDc, 0}}, "2SIN(2πn/4) + -1,5"}));

// The same terms keep the results of their run.
TEST_F(EquationMenu, UseThisEquationOnTheTablesOwnTextKeepsTheResults)
{
    choose("mnuSample4");
    const MainState before = state();
    // The box is unedited, so the printed equation must read back as exactly the terms it came
    // from.
    chooseFromContextMenu("txtEquation", kUse);
    expectSameState(state(), before);
    EXPECT_TRUE(messages_.empty());
}

struct BadCase {
    const char* name;
    // A std::string, because some of these texts are built at run time.
    std::string edited;
    const char* message;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class UseThisEquationRefuses : public WindowTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(UseThisEquationRefuses, NamesTheTermAndChangesNothing)
{
    const BadCase& c = GetParam();
    choose("mnuSample2");
    click("cmdTimeDomain");
    // Taken after the run, so the comparison also covers the stored results.
    const MainState before = state();
    edit(control<QPlainTextEdit>("txtEquation"), c.edited.c_str());
    chooseFromContextMenu("txtEquation", kUse);

    // Stops the test unless there is exactly one message, as the next lines index the first.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].icon, QMessageBox::Warning);
    EXPECT_EQ(messages_[0].text, QString::fromUtf8(c.message));
    expectSameState(state(), before);
    EXPECT_EQ(text("txtEquation"), QString::fromStdString(c.edited)) << "the edit stays for the user to mend";
}

// Joins count terms with count - 1 plus signs; a count of 1 or less still gives "1".
std::string manyTerms(int count)
{
    std::string text = "1";
    for (int i = 1; i < count; ++i) text += " + 1";
    return text;
}

// Terms are numbered from 1, and an empty one between two plus signs counts. 1E999 is beyond a
// double's range, while 1002 terms are one over the limit. The 3000 digits end in "x", so that
// term is reported as not a number rather than too large, and its quotation is cut short with an
// ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Texts, UseThisEquationRefuses,
    ::testing::Values(
        BadCase{"PeriodNotANumber", "1 + 2COS(2πn/x) + 1SIN(2πn/8)",
                "Term 2 (\"2COS(2πn/x)\"): the period is not a number."},
        BadCase{"MagnitudeOutOfRange", "1 + 2COS(2πn/4) + 1E999SIN(2πn/8)",
                "Term 3 (\"1E999SIN(2πn/8)\"): the magnitude is too large or too small."},
        BadCase{"EmptyTerm", "1 +  + 2COS(2πn/4)", "Term 2 (\"\"): the term is empty."},
        BadCase{"TooManyTerms", manyTerms(1002), "Term 1002 (\"1\"): a signal holds at most 1001 terms."},
        BadCase{"LongTerm", "1 + " + std::string(3000, '7') + "x",
                "Term 2 (\"7777777777777777777777777777777777777777…\"): the magnitude is not a number."}));

}  // namespace
