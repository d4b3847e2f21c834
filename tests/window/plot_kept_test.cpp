// What the plot shows carries its own readout, views, marks and image entries until the plot is
// erased (ClearResponse, a Sample entry, the next analysis), whatever happens to the signal or the
// stored results meanwhile; and Ctrl+Z where the focused box has nothing of its own to undo undoes
// the signal's step.
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <ostream>

#include "support/plot_window_fixture.h"

namespace {

class PlotKept;

struct SignalChange {
    const char* name;
    std::function<void(PlotKept&)> make;
};

void PrintTo(const SignalChange& c, std::ostream* out) { *out << c.name; }

class PlotKept : public PlotWindowTest, public ::testing::WithParamInterface<SignalChange> {
public:
    using PlotWindowTest::answerFileDialog;
    using PlotWindowTest::choose;
    using PlotWindowTest::chooseFromContextMenu;
    using PlotWindowTest::click;
    using PlotWindowTest::control;
    using PlotWindowTest::dir_;
    using PlotWindowTest::messages_;
    using PlotWindowTest::type;
    using PlotWindowTest::window_;

    void undoByKey(const char* focus)
    {
        QWidget* widget = control<QWidget>(QLatin1String(focus));
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    }
};

// Sample2's spectrum (N = 10, fs = 5) with its fs marks, then a change of the signal alone.
TEST_P(PlotKept, AChangeOfTheSignalLeavesTheShownPlotReadable)
{
    sampleThen("mnuSample2", "cmdFrequencyDomain");
    entry("mnuPlotMarks")->trigger();
    const QString readout = spoken(2);
    ASSERT_FALSE(readout.isEmpty());
    const auto marks = plot()->scene().marks.size();
    ASSERT_GT(marks, 0u);

    GetParam().make(*this);
    ASSERT_TRUE(messages_.empty()) << messages_.front().text.toStdString();

    EXPECT_EQ(spoken(2), readout) << "read out with the N and fs it was drawn with";
    EXPECT_EQ(plot()->scene().marks.size(), marks);
    EXPECT_TRUE(entry("mnuPlotCopyImage")->isEnabled());
    EXPECT_TRUE(entry("mnuPlotSaveImage")->isEnabled());
    EXPECT_TRUE(entry("mnuPlotPhase")->isEnabled()) << "the spectrum's views stay";
    entry("mnuPlotPhase")->trigger();
    EXPECT_TRUE(plot()->scene().view.bars.has_value()) << "the Phase view shows the kept spectrum";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PlotKept,
    ::testing::Values(
        SignalChange{"ClearEquation", [](PlotKept& t) { t.choose("mnuClearEquation"); }},
        SignalChange{"AddThenUndo",
                     [](PlotKept& t) {
                         t.click("cmdAdd");
                         t.undoByKey("cmdAdd");
                     }},
        SignalChange{"ClearEquationUndoneAndRedone",
                     [](PlotKept& t) {
                         t.choose("mnuClearEquation");
                         t.undoByKey("cmdAdd");
                         QTest::keyClick(t.control<QWidget>("cmdAdd"), Qt::Key_Y, Qt::ControlModifier);
                     }},
        SignalChange{"UseThisEquation",
                     [](PlotKept& t) {
                         t.control<QPlainTextEdit>("txtEquation")->setPlainText(QStringLiteral("3 + 1COS(2πn/5)"));
                         t.chooseFromContextMenu("txtEquation", "Use This Equation");
                     }},
        SignalChange{"Open",
                     [](PlotKept& t) {
                         const QString path = t.dir_.filePath(QStringLiteral("other.terms"));
                         QFile file(path);
                         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                         file.write("sin:1:3\nsamples:6\nfs:2\n");
                         file.close();
                         t.answerFileDialog(path);
                         QTest::keyClick(t.window_.get(), Qt::Key_O, Qt::ControlModifier);
                     }},
        SignalChange{"ARefusedCommand",
                     [](PlotKept& t) {
                         t.type("txtSamplingFrequency", "fast");
                         t.click("cmdTimeDomain");
                         t.messages_.clear();  // the refusal's reason, which is not what this is about
                         t.type("txtSamplingFrequency", "5");
                     }}),
    [](const ::testing::TestParamInfo<SignalChange>& info) { return std::string(info.param.name); });

using PlotErased = PlotWindowTest;

TEST_F(PlotErased, ClearResponseASampleAndTheNextAnalysisEraseIt)
{
    for (const char* erase : {"mnuClearResponse", "mnuSample1"}) {
        sampleThen("mnuSample2", "cmdFrequencyDomain");
        choose(QLatin1String(erase));
        EXPECT_FALSE(plotState()->description().has_value()) << erase;
        EXPECT_FALSE(entry("mnuPlotCopyImage")->isEnabled()) << erase;
    }
    sampleThen("mnuSample2", "cmdFrequencyDomain");
    click(QStringLiteral("cmdTimeDomain"));
    EXPECT_EQ(plotState()->description()->mode, PlotDescription::Mode::time);
}

// Where the focused box has no edit of its own to undo (the read-only listing, a box whose text
// the program set), Ctrl+Z and Ctrl+Shift+Z undo and redo the signal's step; where it has one, its
// own text.
struct FocusCase {
    const char* name;
    const char* focus;
    bool typeFirst;      // an edit of the box's own before the keys
    bool signalUndone;   // the keys reach the signal
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

class UndoWhereTheBoxHasNone : public PlotWindowTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(UndoWhereTheBoxHasNone, UndoesTheSignalsStep)
{
    const FocusCase& c = GetParam();
    sampleThen("mnuSample2", "cmdFrequencyDomain");
    QWidget* box = control<QWidget>(QLatin1String(c.focus));
    box->setFocus();
    // ClearEquation from the menu, the focus staying in the box.
    choose(QStringLiteral("mnuClearEquation"));
    box->setFocus();
    if (c.typeFirst) QTest::keyClicks(box, "7");
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().inputTerm, c.signalUndone ? 3 : 0);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(state().inputTerm, 0) << "redone, or the box's own redo";
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, UndoWhereTheBoxHasNone,
    ::testing::Values(FocusCase{"TheEquationBoxTheProgramSet", "txtEquation", false, true},
                      FocusCase{"TheReadOnlyListing", "txtResponse", false, true},
                      FocusCase{"TheNBoxTheSampleSet", "txtNoOfSample", false, true},
                      FocusCase{"AnEquationBoxTypedInto", "txtEquation", true, false},
                      FocusCase{"AnNBoxTypedInto", "txtNoOfSample", true, false}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

}  // namespace
