// Live stepping: the keys and the wheel in the number boxes, Ctrl+Up and Ctrl+Down in the equation
// box, and the listed command run again after a step of N, fs or a term.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <ostream>

#include "support/number_settings_fixture.h"
#include "support/window_fixture.h"

namespace {

const QString kSample2Equation = QString::fromUtf8("1 + 2COS(2πn/4) + 1SIN(2πn/8)");

class NumberStepping : public WindowTest {
protected:
    void press(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* box = control<QWidget>(name);
        box->setFocus();
        QTest::keyClick(box, key, modifiers);
    }
    // The equation box's text with its cursor at position (in QString units).
    void placeEquationCursor(int position)
    {
        auto* box = control<QPlainTextEdit>("txtEquation");
        box->setFocus();
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(position);
        box->setTextCursor(cursor);
    }
    int equationCursor() const { return control<QPlainTextEdit>("txtEquation")->textCursor().position(); }
    // Key presses as the window system queues them while the program is busy: all posted, then
    // delivered together, with the runs they ask for.
    void postKeys(const QString& name, Qt::Key key, int count)
    {
        QWidget* box = control<QWidget>(name);
        box->setFocus();
        for (int i = 0; i < count; ++i) {
            QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(), true));
        }
        deliverPosted();
    }
    // The posted events, and the ones they post in turn.
    static void deliverPosted()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
    }
    void wheel(const QString& name, int angle)
    {
        QWidget* box = control<QWidget>(name);
        const QPointF at = box->rect().center();
        QWheelEvent event(at, box->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &event);
    }
    // A step's whole outcome: the listing, the plot, the readout's state and the file.
    struct Outcome {
        QString listing;
        std::vector<PlotLine> lines;
        MainState state;
        std::optional<QByteArray> file;
    };
    Outcome outcome() const { return {text("txtResponse"), plotLines(), state(), resultFile()}; }
    void expectSameOutcome(const Outcome& stepped, const Outcome& pressed) const
    {
        EXPECT_EQ(stepped.listing, pressed.listing);
        EXPECT_TRUE(sameLines(stepped.lines, pressed.lines)) << "the plot differs";
        expectSameState(stepped.state, pressed.state);
        ASSERT_TRUE(stepped.file && pressed.file);
        EXPECT_EQ(*stepped.file, *pressed.file);
    }
    QString undoEntry()
    {
        QMenu* menu = openContextMenu("txtEquation");
        QString entry;
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QLatin1String("actUndoSignal")) entry = action->text();
        }
        menu->close();
        return entry;
    }
};

// The rule, through the keys of each box, in English and German settings.
struct KeyCase {
    const char* name;
    bool german;
    const char* box;
    const char* typed;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* expected;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class SteppingKeys : public NumberStepping, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SteppingKeys, StepTheBoxsNumber)
{
    const KeyCase& c = GetParam();
    if (c.german) openWindow(dir_.path(), fixtures::german());
    type(c.box, QString::fromUtf8(c.typed));
    press(c.box, c.key, c.modifiers);
    EXPECT_EQ(text(c.box), QString::fromUtf8(c.expected));
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(resultFile()) << "no command yet, so only the box changes";
}

constexpr auto kUp = Qt::Key_Up;
constexpr auto kDown = Qt::Key_Down;
constexpr auto kPageUp = Qt::Key_PageUp;
constexpr auto kPageDown = Qt::Key_PageDown;
constexpr Qt::KeyboardModifiers kPlain = Qt::NoModifier;

INSTANTIATE_TEST_SUITE_P(
    Rule, SteppingKeys,
    ::testing::Values(
        KeyCase{"MagnitudeTenths", false, "txtMagnitude", "2.5", kUp, kPlain, "2.6"},
        KeyCase{"FsUnits", false, "txtSamplingFrequency", "10", kUp, kPlain, "11"},
        KeyCase{"PeriodHundredths", false, "txtPeriod", "0.05", kUp, kPlain, "0.06"},
        KeyCase{"DecimalsKept", false, "txtSamplingFrequency", "0.09", kUp, kPlain, "0.10"},
        KeyCase{"NewDigit", false, "txtNoOfSample", "9", kUp, kPlain, "10"},
        KeyCase{"AcrossZero", false, "txtPeriod", "-0.1", kUp, kPlain, "0.0"},
        KeyCase{"BelowZero", false, "txtMagnitude", "0.0", kDown, kPlain, "-0.1"},
        KeyCase{"Down", false, "txtPeriod", "4", kDown, kPlain, "3"},
        KeyCase{"KeypadArrow", false, "txtMagnitude", "2.5", kUp, Qt::KeypadModifier, "2.6"},
        KeyCase{"PageUp", false, "txtSamplingFrequency", "2.5", kPageUp, kPlain, "3.5"},
        KeyCase{"PageDown", false, "txtMagnitude", "0.05", kPageDown, kPlain, "-0.05"},
        KeyCase{"NPageUp", false, "txtNoOfSample", "40", kPageUp, kPlain, "50"},
        KeyCase{"NAtItsTop", false, "txtNoOfSample", "1001", kUp, kPlain, "1001"},
        KeyCase{"NPageUpToItsTop", false, "txtNoOfSample", "995", kPageUp, kPlain, "1001"},
        KeyCase{"NAtItsBottom", false, "txtNoOfSample", "0", kDown, kPlain, "0"},
        KeyCase{"NPageDownToItsBottom", false, "txtNoOfSample", "4", kPageDown, kPlain, "0"},
        KeyCase{"NBackIntoItsRange", false, "txtNoOfSample", "2000", kDown, kPlain, "1001"},
        KeyCase{"NWholeSamples", false, "txtNoOfSample", "10.5", kUp, kPlain, "11"},
        KeyCase{"NotANumber", false, "txtSamplingFrequency", "abc", kUp, kPlain, "abc"},
        KeyCase{"EmptyBox", false, "txtMagnitude", "", kPageDown, kPlain, ""},
        KeyCase{"NotANumberInN", false, "txtNoOfSample", "ten", kDown, kPlain, "ten"},
        KeyCase{"OtherModifiersLeftAlone", false, "txtMagnitude", "2.5", kUp, Qt::ShiftModifier, "2.5"},
        KeyCase{"GermanTenths", true, "txtMagnitude", "2,5", kUp, kPlain, "2,6"},
        KeyCase{"GermanGroups", true, "txtPeriod", "1.000,5", kUp, kPlain, "1.000,6"},
        KeyCase{"GermanNewGroup", true, "txtSamplingFrequency", "9.999", kUp, kPlain, "10.000"},
        KeyCase{"GermanHundredths", true, "txtPeriod", "0,09", kUp, kPlain, "0,10"},
        KeyCase{"GermanPageDown", true, "txtMagnitude", "0,5", kPageDown, kPlain, "-0,5"},
        KeyCase{"GermanN", true, "txtNoOfSample", "1.000", kPageUp, kPlain, "1.001"},
        KeyCase{"GermanPointIsNoDecimal", true, "txtMagnitude", "2.5", kUp, kPlain, "2.5"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The step is typing: the box's own Ctrl+Z takes it back, a step at a time, and Ctrl+Y brings
// it again; the cursor keeps its place from the end.
TEST_F(NumberStepping, TheBoxsOwnUndoTakesAStepBack)
{
    type("txtMagnitude", "9.8");
    press("txtMagnitude", kUp);
    press("txtMagnitude", kUp);
    EXPECT_EQ(text("txtMagnitude"), "10.0");
    EXPECT_EQ(control<QLineEdit>("txtMagnitude")->cursorPosition(), 4);
    press("txtMagnitude", Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text("txtMagnitude"), "9.9");
    press("txtMagnitude", Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text("txtMagnitude"), "9.8");
    press("txtMagnitude", Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(text("txtMagnitude"), "9.9");
    EXPECT_TRUE(state().inputTerm == 0 && messages_.empty()) << "the signal is not touched";
}

// A notch of the wheel is a step, a fine wheel's parts of a notch add up to one; without the focus
// the box is left to the window, which scrolls as it always did.
TEST_F(NumberStepping, TheWheelStepsTheFocusedBox)
{
    type("txtPeriod", "2.5");
    wheel("txtPeriod", 120);
    EXPECT_EQ(text("txtPeriod"), "2.6");
    wheel("txtPeriod", -240);
    EXPECT_EQ(text("txtPeriod"), "2.4");
    wheel("txtPeriod", 60);
    EXPECT_EQ(text("txtPeriod"), "2.4");
    wheel("txtPeriod", 60);
    EXPECT_EQ(text("txtPeriod"), "2.5");
    control<QWidget>("cmdAdd")->setFocus();
    wheel("txtPeriod", 120);
    wheel("txtSamplingFrequency", 120);
    EXPECT_EQ(text("txtPeriod"), "2.5");
    EXPECT_EQ(text("txtSamplingFrequency"), "100");
}

// Tab still walks the controls in their order, Enter in the equation box still takes it, and
// Up in a box of no number moves nothing.
TEST_F(NumberStepping, OtherKeysKeepWhatTheyDo)
{
    press("txtPeriod", Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("txtMagnitude"));
    type("txtNoOfSample", "x");
    press("txtNoOfSample", kUp);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("txtNoOfSample"));
    EXPECT_EQ(text("txtNoOfSample"), "x");

    auto* equation = control<QPlainTextEdit>("txtEquation");
    equation->setPlainText(QString::fromUtf8("3COS(2πn/4)"));
    placeEquationCursor(0);
    press("txtEquation", kUp);  // no Ctrl: the cursor's own key
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("3COS(2πn/4)"));
    press("txtEquation", Qt::Key_Return);
    EXPECT_EQ(state().inputTerm, 1);
    EXPECT_EQ(state().inputArray[kMagnitudeRow][0], 3.0);
}

// Ctrl+Up on a period: the equation is taken as by Use This Equation, one undo step of the
// signal under that name, and the cursor stays at the number.
TEST_F(NumberStepping, CtrlUpInTheEquationTakesIt)
{
    choose("mnuSample2");
    const QString beforeEntry = undoEntry();
    placeEquationCursor(static_cast<int>(kSample2Equation.indexOf(u'4')) + 1);
    press("txtEquation", kUp, Qt::ControlModifier);
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("1 + 2COS(2πn/5) + 1SIN(2πn/8)"));
    EXPECT_EQ(state().inputArray[kPeriodRow][1], 5.0);
    EXPECT_EQ(equationCursor(), kSample2Equation.indexOf(u'4') + 1);
    EXPECT_EQ(undoEntry(), "Undo Use This Equation");

    placeEquationCursor(0);
    press("txtEquation", kPageDown, Qt::ControlModifier);
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("-9 + 2COS(2πn/5) + 1SIN(2πn/8)"));
    EXPECT_EQ(state().inputArray[kMagnitudeRow][0], -9.0);
    EXPECT_EQ(equationCursor(), 0);

    chooseFromContextMenu("txtEquation", "Undo Use This Equation");
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("1 + 2COS(2πn/5) + 1SIN(2πn/8)"));
    chooseFromContextMenu("txtEquation", "Undo Use This Equation");
    EXPECT_EQ(text("txtEquation"), kSample2Equation);
    EXPECT_EQ(state().inputArray[kPeriodRow][1], 4.0);
    EXPECT_EQ(undoEntry(), beforeEntry);
    EXPECT_TRUE(messages_.empty());
}

// The box keeps the digits as stepped, not as the table prints them, so that the next step is of
// the same digit; the file's header has the table's print.
TEST_F(NumberStepping, TheEquationKeepsTheStepsDigits)
{
    auto* box = control<QPlainTextEdit>("txtEquation");
    box->setPlainText(QString::fromUtf8("2COS(2πn/0.09)+1"));
    placeEquationCursor(13);  // after "0.09"
    press("txtEquation", kUp, Qt::ControlModifier);
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("2COS(2πn/0.10)+1"));
    press("txtEquation", kUp, Qt::ControlModifier);
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("2COS(2πn/0.11)+1"));
    EXPECT_EQ(state().inputArray[kPeriodRow][0], 0.11);
    EXPECT_EQ(state().inputTerm, 2);
    click("cmdTimeDomain");
    ASSERT_TRUE(resultFile());
    const QByteArray header = resultFile()->left(resultFile()->indexOf('\r'));
    EXPECT_TRUE(header.endsWith("/0.11) + 1")) << header.toStdString();

    chooseFromContextMenu("txtEquation", "Undo Use This Equation");
    EXPECT_EQ(text("txtEquation"), QString::fromUtf8("2COS(2πn/0.10)+1"));
}

// A step whose equation does not read is refused with the reader's message and changes nothing:
// not the box, whose own undo still holds the typing before, nor the signal's history.
TEST_F(NumberStepping, ARefusedEquationStepChangesNothing)
{
    choose("mnuSample2");
    auto* box = control<QPlainTextEdit>("txtEquation");
    placeEquationCursor(static_cast<int>(kSample2Equation.size()));
    QTest::keyClicks(box, " + x");
    const QString typed = kSample2Equation + " + x";
    placeEquationCursor(static_cast<int>(kSample2Equation.indexOf(u'4')));
    press("txtEquation", kUp, Qt::ControlModifier);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].text.startsWith("Term 4")) << messages_[0].text.toStdString();
    EXPECT_EQ(text("txtEquation"), typed);
    EXPECT_EQ(equationCursor(), kSample2Equation.indexOf(u'4'));
    EXPECT_EQ(state().inputArray[kPeriodRow][1], 4.0);
    EXPECT_EQ(undoEntry(), "Undo Sample2");
    press("txtEquation", Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text("txtEquation"), kSample2Equation) << "the typing is undone";
}

// Ctrl+Up where no magnitude or period stands leaves the box and the signal alone.
TEST_F(NumberStepping, CtrlUpAwayFromANumberLeavesTheEquation)
{
    choose("mnuSample2");
    placeEquationCursor(static_cast<int>(kSample2Equation.indexOf(u'(')) + 1);  // at the 2 of 2πn
    press("txtEquation", kUp, Qt::ControlModifier);
    EXPECT_EQ(text("txtEquation"), kSample2Equation);
    EXPECT_EQ(undoEntry(), "Undo Sample2");
    EXPECT_TRUE(messages_.empty());
}

// A live run after a step is the button's run after typing the same text: listing, plot, stored
// results and the very bytes of the file.
struct RerunCase {
    const char* name;
    const char* command;  // the button pressed first
    const char* box;      // stepped with Up, or the equation with Ctrl+Up at the period of COS
    const char* typed;    // what the second window types into that box
};

void PrintTo(const RerunCase& c, std::ostream* out) { *out << c.name; }

class LiveRerun : public NumberStepping, public ::testing::WithParamInterface<RerunCase> {};

TEST_P(LiveRerun, IsTheButtonsRun)
{
    const RerunCase& c = GetParam();
    const bool equation = QLatin1String(c.box) == QLatin1String("txtEquation");
    choose("mnuSample2");
    click(c.command);
    if (equation) placeEquationCursor(static_cast<int>(kSample2Equation.indexOf(u'4')) + 1);
    press(c.box, kUp, equation ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_EQ(text(c.box), QString::fromUtf8(c.typed));
    deliverPosted();
    const Outcome stepped = outcome();
    EXPECT_TRUE(messages_.empty());

    QTemporaryDir second;
    openWindow(second.path());
    choose("mnuSample2");
    if (equation) {
        control<QPlainTextEdit>("txtEquation")->setPlainText(QString::fromUtf8(c.typed));
        chooseFromContextMenu("txtEquation", "Use This Equation");
    } else {
        type(c.box, QString::fromUtf8(c.typed));
    }
    click(c.command);
    expectSameOutcome(stepped, outcome());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LiveRerun,
    ::testing::Values(RerunCase{"TimeDomainFs", "cmdTimeDomain", "txtSamplingFrequency", "6"},
                      RerunCase{"TimeDomainN", "cmdTimeDomain", "txtNoOfSample", "11"},
                      RerunCase{"FrequencyDomainFs", "cmdFrequencyDomain", "txtSamplingFrequency", "6"},
                      RerunCase{"FrequencyDomainN", "cmdFrequencyDomain", "txtNoOfSample", "11"},
                      RerunCase{"FrequencyDomainTerm", "cmdFrequencyDomain", "txtEquation",
                                "1 + 2COS(2πn/5) + 1SIN(2πn/8)"},
                      RerunCase{"TimeDomainTerm", "cmdTimeDomain", "txtEquation", "1 + 2COS(2πn/5) + 1SIN(2πn/8)"}),
    [](const ::testing::TestParamInfo<RerunCase>& info) { return std::string(info.param.name); });

// Steps of the magnitude and period boxes, and any step without a listed command, run nothing.
TEST_F(NumberStepping, OnlyAListedCommandRunsAgain)
{
    choose("mnuSample2");
    const auto sampleFile = resultFile();
    press("txtSamplingFrequency", kUp);
    deliverPosted();
    EXPECT_EQ(resultFile(), sampleFile) << "the Sample entry lists nothing";
    click("cmdFrequencyDomain");
    const Outcome listed = outcome();
    press("txtMagnitude", kUp);
    press("txtPeriod", kDown);
    deliverPosted();
    EXPECT_EQ(outcome().file, listed.file);
    choose("mnuClearResponse");
    press("txtNoOfSample", kUp);
    deliverPosted();
    EXPECT_EQ(outcome().file, listed.file);
    EXPECT_TRUE(text("txtResponse").isEmpty());
}

// A key held down while the analyses fall behind: the steps that came in meanwhile are passed
// over, the last one is analysed.
TEST_F(NumberStepping, AHeldKeyRunsTheLastStep)
{
    choose("mnuSample2");
    click("cmdFrequencyDomain");
    int listings = 0;
    QObject::connect(control<QPlainTextEdit>("txtResponse"), &QPlainTextEdit::textChanged, window_.get(),
            [&] { listings += !text("txtResponse").isEmpty(); });
    postKeys("txtSamplingFrequency", kUp, 20);
    EXPECT_EQ(text("txtSamplingFrequency"), "25");
    EXPECT_GE(listings, 1);
    EXPECT_LT(listings, 20);
    const Outcome held = outcome();
    EXPECT_TRUE(messages_.empty());

    QTemporaryDir second;
    openWindow(second.path());
    choose("mnuSample2");
    type("txtSamplingFrequency", "25");
    click("cmdFrequencyDomain");
    expectSameOutcome(held, outcome());
}

// A run that the boxes refuse says so once, however many steps it stays refused, and leaves the
// last analysis standing; after a step that ran, the message comes again.
TEST_F(NumberStepping, ARefusedRunSaysSoOnce)
{
    choose("mnuSample2");
    click("cmdTimeDomain");
    const Outcome listed = outcome();
    type("txtNoOfSample", "2000");
    for (int step = 0; step < 3; ++step) {
        press("txtSamplingFrequency", kUp);
        deliverPosted();
    }
    postKeys("txtSamplingFrequency", kUp, 5);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].text.contains("2000")) << messages_[0].text.toStdString();
    EXPECT_EQ(text("txtSamplingFrequency"), "13");
    EXPECT_EQ(outcome().listing, listed.listing);
    EXPECT_TRUE(sameLines(plotLines(), listed.lines));
    EXPECT_EQ(resultFile(), listed.file);

    press("txtNoOfSample", kDown);  // 1001: runs
    deliverPosted();
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_NE(resultFile(), listed.file);
    type("txtNoOfSample", "2000");
    press("txtSamplingFrequency", kDown);
    deliverPosted();
    EXPECT_EQ(messages_.size(), 2u);
}

// fs stepped to 0 with a cosine in the table: today's message, once, and the last analysis stands.
TEST_F(NumberStepping, FsSteppedToZeroIsRefused)
{
    choose("mnuSample2");
    type("txtSamplingFrequency", "1");
    click("cmdFrequencyDomain");
    const Outcome listed = outcome();
    press("txtSamplingFrequency", kDown);
    deliverPosted();
    EXPECT_EQ(text("txtSamplingFrequency"), "0");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Term 2 (COS) cannot be sampled: its period times the sampling frequency is 0.");
    EXPECT_EQ(messages_[0].icon, QMessageBox::Warning);
    EXPECT_EQ(outcome().listing, listed.listing);
    EXPECT_EQ(resultFile(), listed.file);
    press("txtSamplingFrequency", kDown);
    deliverPosted();
    EXPECT_EQ(messages_.size(), 1u) << "-1 runs";
    EXPECT_NE(resultFile(), listed.file);
}

}  // namespace
