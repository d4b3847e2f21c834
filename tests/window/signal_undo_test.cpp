// Undo and redo of the signal: every change through the window, its entries in the equation box's
// context menu and its keys, which leave the text boxes their own undo.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <ostream>

#include "results/print_out.h"
#include "support/window_fixture.h"

namespace {

// What a change sets and its undo puts back.
struct Signal {
    // The table itself. It is kept apart from the equation's text because the two differ while an
    // edit has not been taken over.
    Terms::TermList terms;
    QString equation;
    QString noOfSample;
    QString samplingFrequency;
    // Compares all four members, so an undo that brings back the terms but not a box's text counts
    // as a failure.
    bool operator==(const Signal&) const = default;
};

// GoogleTest calls this when a comparison fails, so the output shows both signals in words and not
// as raw bytes.
void PrintTo(const Signal& s, std::ostream* out)
{
    *out << s.terms.size() << " terms, \"" << s.equation.toStdString() << "\", N \"" << s.noOfSample.toStdString()
         << "\", fs \"" << s.samplingFrequency.toStdString() << '"';
}

class SignalUndo : public WindowTest {
protected:
    // The magnitude and period boxes are not part of it, so typing into them does not make two
    // signals differ.
    Signal signal() const
    {
        return {Terms::termsOf(state().inputArray, state().inputTerm), text("txtEquation"), text("txtNoOfSample"),
                text("txtSamplingFrequency")};
    }
    // A key press with the focus on a button, which keeps no undo of its own.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // With the focus in a text box, Ctrl+Z would undo the typing there and never reach the
        // signal.
        QWidget* button = control<QWidget>("cmdTimeDomain");
        button->setFocus();
        QTest::keyClick(button, key, modifiers);
    }
    void undo() { press(Qt::Key_Z, Qt::ControlModifier); }
    void redo() { press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    // The equation box's entry whose text starts with start.
    QAction* entry(QMenu* menu, const QString& start)
    {
        // The space at the end of "Undo " matters: the box's own entry reads "Undo", a tab and its
        // keys, so it does not match, while "Undo Add" does. Without a match the result is null,
        // which callers have to check.
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(start)) return action;
        }
        return nullptr;
    }
};

// Access for the changes of the tables below, which are lambdas.
class Access : public SignalUndo {
public:
    using SignalUndo::answerFileDialog;
    using SignalUndo::choose;
    using SignalUndo::chooseFromContextMenu;
    using SignalUndo::click;
    using SignalUndo::control;
    using SignalUndo::dir_;
    using SignalUndo::type;
    using SignalUndo::window_;
};

// One way of changing the signal, with the Undo entry it must leave behind.
struct Change {
    const char* name;
    const char* entry;  // the text of the Undo entry after it
    // Takes Access because a lambda outside the fixture cannot call the fixture's protected
    // members.
    std::function<void(Access&)> make;
};

void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

class EveryChange : public Access, public ::testing::WithParamInterface<Change> {};

// From Sample2 with boxes the user typed into and an edit of the equation not yet taken: the
// change, then its undo by key and by menu entry, its redo by Ctrl+Shift+Z and Ctrl+Y.
TEST_P(EveryChange, IsUndoneAndRedone)
{
    const Change& c = GetParam();
    choose("mnuSample2");
    type("txtNoOfSample", "12");
    // The text now ends in 3 while the table still holds the sine of Sample2. An undo that printed
    // the equation from the terms would lose this edit and fail the comparison with before.
    control<QPlainTextEdit>("txtEquation")->setPlainText(QString::fromUtf8("1 + 2COS(2πn/4) + 3"));
    const Signal before = signal();
    c.make(*this);
    const Signal after = signal();
    // If the change had no effect, the checks after undo and redo would pass without testing
    // anything.
    ASSERT_NE(after, before) << "the change changed nothing";

    undo();
    EXPECT_EQ(signal(), before);
    redo();
    EXPECT_EQ(signal(), after);

    // Opened after the redo, when the change is again the latest step and gives the Undo entry its
    // name.
    QMenu* menu = openContextMenu("txtEquation");
    ASSERT_NE(menu, nullptr);
    QAction* undoEntry = entry(menu, "Undo ");
    ASSERT_NE(undoEntry, nullptr);
    EXPECT_EQ(undoEntry->text(), QString::fromUtf8(c.entry));
    EXPECT_TRUE(undoEntry->isEnabled());
    // Clicks the entry at its place in the menu, as a user would, so it has to be visible and
    // enabled to work.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(undoEntry).center());
    EXPECT_EQ(signal(), before);
    // The first redo used Ctrl+Shift+Z; this one shows that the second key does the same.
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(signal(), after);
    // The text after << is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(messages_.empty()) << messages_.front().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EveryChange,
    ::testing::Values(
        Change{"Add", "Undo Add", [](Access& t) { t.click("cmdAdd"); }},
        Change{"RemoveLastTerm", "Undo Remove Last Term",
               [](Access& t) {
                   t.chooseFromContextMenu("txtEquation", "Remove Last Term");
               }},
        Change{"UseThisEquation", "Undo Use This Equation",
               [](Access& t) {
                   t.chooseFromContextMenu("txtEquation", "Use This Equation");
               }},
        Change{"ClearEquation", "Undo ClearEquation",
               [](Access& t) { t.choose("mnuClearEquation"); }},
        Change{"Sample", "Undo Sample4", [](Access& t) { t.choose("mnuSample4"); }},
        Change{"Open", "Undo Open kept.terms",
               [](Access& test) {
                   const QString path = test.dir_.filePath(QStringLiteral("kept.terms"));
                   QFile file(path);
                   ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                   file.write("sin:1:3\nsamples:6\nfs:2\n");
                   // Closed before the key press, so the window reads all the bytes and not an
                   // empty file.
                   file.close();
                   test.answerFileDialog(path);
                   QTest::keyClick(test.window_.get(), Qt::Key_O, Qt::ControlModifier);
               }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// A change that is refused changes nothing and is no step: the Undo entry still names the step
// before it.
struct Refusal {
    const char* name;
    std::function<void(Access&)> make;
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

// Uses the same access as EveryChange, with the opposite expectation: a message and no new step.
class RefusedChange : public Access, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedChange, RecordsNoStep)
{
    choose("mnuSample1");
    const Signal before = signal();
    GetParam().make(*this);
    EXPECT_FALSE(messages_.empty()) << "the refusal says why";
    // Only the terms are compared. The case with the unreadable equation changes the box's text
    // itself, so the whole signal would differ although the refusal worked.
    EXPECT_EQ(signal().terms, before.terms);
    QMenu* menu = openContextMenu("txtEquation");
    ASSERT_NE(menu, nullptr);
    QAction* undoEntry = entry(menu, "Undo ");
    ASSERT_NE(undoEntry, nullptr);
    // The step from choosing Sample1 is still the latest one. A step recorded for the refused
    // change would have put its own name here.
    EXPECT_EQ(undoEntry->text(), "Undo Sample1");
    menu->close();
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedChange,
    ::testing::Values(Refusal{"AddWithAMagnitudeThatIsNotANumber",
                              [](Access& t) {
                                  t.type("txtMagnitude", "abc");
                                  t.click("cmdAdd");
                              }},
                      Refusal{"UseAnEquationThatDoesNotRead",
                              [](Access& t) {
                                  t.control<QPlainTextEdit>("txtEquation")->setPlainText(QStringLiteral("4 + 2COS("));
                                  t.chooseFromContextMenu("txtEquation", "Use This Equation");
                              }},
                      Refusal{"OpenAFileThatIsNotThere",
                              [](Access& t) {
                                  t.answerFileDialog(t.dir_.filePath(QStringLiteral("missing.terms")));
                                  QTest::keyClick(t.window_.get(), Qt::Key_O, Qt::ControlModifier);
                              }}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(SignalUndo, TheEntriesNameTheStepAndAreDisabledWithoutOne)
{
    QMenu* menu = openContextMenu("txtEquation");
    ASSERT_NE(menu, nullptr);
    // With no step to name, the entry falls back to this general text and is disabled.
    ASSERT_NE(menuEntry(menu, "Undo Signal Change"), nullptr);
    EXPECT_FALSE(menuEntry(menu, "Undo Signal Change")->isEnabled());
    EXPECT_FALSE(menuEntry(menu, "Redo Signal Change")->isEnabled());
    // The signal's entries are added to the text box's own Undo and Redo and do not replace them.
    for (const auto key : {QKeySequence::Undo, QKeySequence::Redo}) {
        const QString entry = (key == QKeySequence::Undo ? "Undo\t" : "Redo\t") +
                              QKeySequence(key).toString(QKeySequence::NativeText);
        EXPECT_NE(menuEntry(menu, entry), nullptr) << "the box's own entry, with its keys: " << entry.toStdString();
    }
    menu->close();

    click("cmdAdd");
    choose("mnuSample1");
    // Two steps were made and one is taken back, so Add is next to undo and Sample1 next to redo.
    // Another undo empties the undo side.
    undo();
    // The menu is opened again after each change, since its entries show the history as it was
    // when it opened.
    menu = openContextMenu("txtEquation");
    EXPECT_TRUE(menuEntry(menu, "Undo Add")->isEnabled());
    EXPECT_TRUE(menuEntry(menu, "Redo Sample1")->isEnabled());
    menu->close();
    undo();
    menu = openContextMenu("txtEquation");
    EXPECT_FALSE(menuEntry(menu, "Undo Signal Change")->isEnabled());
    EXPECT_TRUE(menuEntry(menu, "Redo Add")->isEnabled());
    menu->close();
}

// The stored results go when the table is no longer theirs, and a run of the restored table gives
// the file it gave before.
TEST_F(SignalUndo, StoredResultsFollowTheTerms)
{
    choose("mnuSample2");
    // Choosing the sample runs it, so this is the result file to compare with after the undo.
    const auto sample2 = resultFile();
    choose("mnuClearEquation");
    undo();
    EXPECT_EQ(state().inputTerm, 3);
    EXPECT_TRUE(state().sampleArray == Sequence{}) << "cleared with the table, not brought back";
    // The run works from the restored terms and boxes. Equal bytes mean that nothing needed for
    // the result was lost.
    click("cmdFrequencyDomain");
    EXPECT_EQ(resultFile(), sample2);
}

// In a text box the keys undo its text; the signal stays.
TEST_F(SignalUndo, TextBoxesKeepTheirOwnUndo)
{
    click("cmdAdd");
    const Signal added = signal();
    type("txtMagnitude", "25");
    auto* magnitude = control<QLineEdit>("txtMagnitude");
    QTest::keyClick(magnitude, Qt::Key_Z, Qt::ControlModifier);
    // Checks only that 25 is gone, since the box decides how much typing one undo takes back.
    EXPECT_NE(text("txtMagnitude"), "25");
    // Both redo keys are pressed in the box. If one of them reached the signal's history, the
    // comparison below would show it.
    QTest::keyClick(magnitude, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(magnitude, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    auto* equation = control<QPlainTextEdit>("txtEquation");
    equation->setFocus();
    QTest::keyClicks(equation, "x");
    QTest::keyClick(equation, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(signal(), added) << "the x typed is undone, the signal stays";
    QTest::keyClick(equation, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    // The redo brings the x back at the front of the equation, so the key worked on the box's text
    // and not on the table.
    EXPECT_EQ(text("txtEquation"), "x" + added.equation);
    QTest::keyClick(equation, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state().inputTerm, 1);
}

TEST_F(SignalUndo, TheHistoryHoldsAHundredSteps)
{
    type("txtPeriod", "4");
    for (int i = 0; i < 105; ++i) click("cmdAdd");
    for (int i = 0; i < 105; ++i) undo();
    // Of 105 steps the last 100 are kept, so 105 - 100 = 5 terms remain, and the five undos beyond
    // the limit do nothing.
    EXPECT_EQ(state().inputTerm, 5);
    for (int i = 0; i < 105; ++i) redo();
    // The redos bring back the same 100 steps, 5 + 100 = 105, and the five extra ones change
    // nothing.
    EXPECT_EQ(state().inputTerm, 105);
}

}  // namespace
