// Drives a session through the seeded random steps of the window's own run (support/random_use.h):
// texts typed into the boxes, every command, the table filled to its 1001 terms and beyond, and
// undo and redo between them. After each step the session has to agree with the same kind of
// model; this test stands in for the window, keeping the listing and the result file a command
// gave it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "flow/session.h"
#include "support/random_use.h"
#include "support/state_fixture.h"

namespace {

using namespace RandomRun;

// What the user sees: the session's table, results and texts, and what the window keeps of them.
struct View {
    // Compared through expectSameState, while the other members are compared one by one in
    // expectSame.
    MainState state;
    std::string equation;
    std::array<std::string, 4> boxes;  // Magnitude and Period kept here, N and fs the session's
    int option = 0;
    std::string listing;
    std::optional<std::string> file;
    std::size_t messages = 0;
};

// A change of the signal as the model's history keeps it: the table and the texts before and after.
struct Change {
    // Whole views are kept, but undo and redo take only the terms, the equation and the N and fs
    // texts from them.
    View before;
    View after;
};

// Each step follows one pattern: take a view, run the command on the session, work out the
// expected view from the one taken before, and compare. The expected view never comes from the
// session after the command, except for an example, whose contents the model does not know
// beforehand.
class SessionRandomUse : public ::testing::TestWithParam<RunCase> {
protected:
    // The session is told only the N and fs texts. Magnitude and Period stay in boxes_ and reach
    // it as arguments of add.
    SessionRandomUse()
        : settings_(settingsNamed(GetParam().settingsName)), session_(settings_), choices_(GetParam().seed, settings_)
    {
        boxes_ = {"2", "4", "4", "100"};
        session_.setNoOfSampleText(boxes_[noOfSampleBox]);
        session_.setSamplingFrequencyText(boxes_[samplingFrequencyBox]);
    }

    View view() const
    {
        View v;
        v.state = session_.state();
        v.equation = session_.equationText();
        v.boxes = boxes_;
        // An example, an undo or a redo changes these two texts inside the session without
        // touching boxes_, so the entries in boxes_ can be stale and are overwritten here.
        v.boxes[noOfSampleBox] = session_.noOfSampleText();
        v.boxes[samplingFrequencyBox] = session_.samplingFrequencyText();
        v.option = option_;
        v.listing = listing_;
        v.file = file_;
        v.messages = messages_;
        return v;
    }

    void expectSame(const View& actual, const View& expected) const
    {
        expectSameState(actual.state, expected.state);
        EXPECT_EQ(actual.equation, expected.equation);
        EXPECT_EQ(actual.boxes, expected.boxes);
        EXPECT_EQ(actual.option, expected.option);
        EXPECT_EQ(actual.listing, expected.listing);
        // Compared as a truth value, so a failure prints the short text and not two whole result
        // files.
        EXPECT_TRUE(actual.file == expected.file) << "the result file changed";
        EXPECT_EQ(actual.messages, expected.messages);
    }

    // The model's history: a change recorded where it changed the signal.
    void changed(const View& before, const View& after)
    {
        // Only the terms in use, the equation and the N and fs texts make up the signal. Stored
        // results, the listing, the option and the Magnitude and Period boxes are left out, so a
        // difference in those alone makes no step.
        const auto signal = [](const View& v) {
            return std::make_tuple(Terms::termsOf(v.state.inputArray, v.state.inputTerm), v.equation,
                                   v.boxes[noOfSampleBox], v.boxes[samplingFrequencyBox]);
        };
        if (signal(before) == signal(after)) return;
        // A new change ends the chance to redo: the undone changes started from a signal that is
        // no longer the current one.
        undone_.clear();
        done_.push_back({before, after});
        // The oldest step is dropped once there are more than the session's history holds. Without
        // this the model would still expect an undo after the session had run out of them.
        if (done_.size() > SignalHistory::kSteps) done_.erase(done_.begin());
    }

    void add(const View& before)
    {
        // The model parses the same two texts on its own and decides whether the term has to be
        // taken. The period must be a number for a DC term as well.
        const auto magnitude = NumberText::parseDouble(before.boxes[magnitudeBox], settings_);
        const auto period = NumberText::parseDouble(before.boxes[periodBox], settings_);
        const bool taken = magnitude && period && before.state.inputTerm < kCapacity;
        const double codes[] = {kCos, kSin, kDc};
        // The window shows the reasons in one message box.
        messages_ += !session_.add(before.boxes[magnitudeBox], codes[option_], before.boxes[periodBox]).empty();
        // Built from the view taken before the click, so whatever the session changed beyond the
        // new term shows up as a difference.
        View expected = before;
        if (!taken) {
            expected.messages += 1;
            expectSame(view(), expected);
            return;
        }
        // The option is the index into the codes: 0 appends a cosine, 1 a sine and 2 a DC term.
        ASSERT_EQ(expected.state.appendTerm(*magnitude, codes[before.option], *period), TableStatus::ok);
        expected.equation = equationOf(expected.state, settings_);
        expectSame(view(), expected);
        changed(before, expected);
    }

    void analysis(const View& before, Domain domain)
    {
        // The run is worked out from the table and box texts as they were before the command. It
        // does not depend on the domain, which decides only the listing and the number of plotted
        // values.
        const auto run = runOf(before.state, before.boxes[noOfSampleBox], before.boxes[samplingFrequencyBox], settings_);
        const auto shown = session_.analyse(domain);
        View expected = before;
        // A refused run costs one message box and leaves all else alone, the listing and file of
        // an earlier run included.
        if (!run) {
            messages_ += !shown;
            expected.messages += 1;
            expectSame(view(), expected);
            return;
        }
        ASSERT_TRUE(shown) << shown.error().message;
        listing_ = shown->listing;
        file_ = shown->outcome.fileText;
        // The results go into the expected state first, because the result file below is made from
        // that state.
        storeRun(expected.state, *run);
        expected.listing = listingOf(*run, domain, settings_);
        expected.file = resultFileOf(expected.state, equationOf(expected.state, settings_),
                                     before.boxes[samplingFrequencyBox], before.boxes[noOfSampleBox], settings_);
        expectSame(view(), expected);
        // With N = 4 the time domain plots 4 values, and the frequency domain 1000 whatever N is.
        EXPECT_EQ(shown->plotCount, domain == Domain::time ? run->noOfSample : 1000);
    }

    // The model has no copy of the examples, so the view after the command is checked against
    // itself: running its own table and boxes again must give the stored arrays, the equation and
    // the file.
    void sample(const View& before, int index)
    {
        const auto outcome = session_.sample(index);
        ASSERT_TRUE(outcome) << outcome.error();
        // An example brings a result file but no listing, so the one from an earlier analysis
        // goes.
        listing_.clear();
        file_ = outcome->fileText;
        const View after = view();
        // The example's own run: the arrays are those of the table and the boxes that it left.
        const auto run = runOf(after.state, after.boxes[noOfSampleBox], after.boxes[samplingFrequencyBox], settings_);
        ASSERT_TRUE(run) << "the run of an example is refused: " << run.error().message;
        EXPECT_TRUE(after.state.sampleArray == run->sampleArray && after.state.dftArray == run->dftArray);
        EXPECT_EQ(after.equation, equationOf(after.state, settings_));
        EXPECT_EQ(after.file, resultFileOf(after.state, after.equation, after.boxes[samplingFrequencyBox],
                                           after.boxes[noOfSampleBox], settings_));
        EXPECT_EQ(after.boxes[magnitudeBox], before.boxes[magnitudeBox]);
        EXPECT_EQ(after.messages, before.messages);
        changed(before, after);
    }

    // Clears the terms, the equation and the stored results, but not the listing or the result
    // file, which the expected view carries over. When table and equation were empty already, the
    // signal is the same and no step is recorded.
    void clearEquation(const View& before)
    {
        session_.clearEquation();
        View expected = before;
        expected.state.clearTerms();
        expected.state.clearResults();
        expected.equation.clear();
        expectSame(view(), expected);
        changed(before, expected);
    }

    // Takes away results and listing while the signal stays, which is why no change is recorded
    // here.
    void clearResponse(const View& before)
    {
        session_.clearResults();
        listing_.clear();
        View expected = before;
        expected.state.clearResults();
        expected.listing.clear();
        expectSame(view(), expected);
    }

    // Undo puts back the signal before the last change done, redo the one after the last undone;
    // the stored results stay only where the terms do.
    void undoOrRedo(const View& before, bool undo)
    {
        // The two lists mirror each other: a step leaves the end of one and goes to the end of the
        // other, so an undo followed by a redo comes back to the same change.
        std::vector<Change>& from = undo ? done_ : undone_;
        const bool step = undo ? session_.undo() : session_.redo();
        // The session must take a step exactly when the model has one. With nothing to take, the
        // expected view stays the one from before.
        ASSERT_EQ(step, !from.empty()) << "the history has " << done_.size() << " steps done, " << undone_.size()
                                       << " undone";
        View expected = before;
        if (step) {
            // Copied, not referenced, because pop_back destroys the element while it is still
            // needed below.
            const Change change = from.back();
            from.pop_back();
            (undo ? undone_ : done_).push_back(change);
            const View& signal = undo ? change.before : change.after;
            const Terms::TermList terms = Terms::termsOf(signal.state.inputArray, signal.state.inputTerm);
            // Results that were cleared are not brought back: undoing an example that replaced
            // other terms leaves empty arrays, not those of the earlier run. This comparison has
            // to come before the terms are replaced in the expected state.
            if (terms != Terms::termsOf(before.state.inputArray, before.state.inputTerm)) expected.state.clearResults();
            ASSERT_EQ(Terms::replaceTerms(expected.state, terms), TableStatus::ok);
            expected.equation = signal.equation;
            // The recorded texts replace whatever was typed into these boxes since, because typing
            // makes no step of its own.
            expected.boxes[noOfSampleBox] = signal.boxes[noOfSampleBox];
            expected.boxes[samplingFrequencyBox] = signal.boxes[samplingFrequencyBox];
        }
        expectSame(view(), expected);
    }

    // Holds after any step, whatever it was, and so needs no earlier view.
    void expectInvariants() const
    {
        const MainState& s = session_.state();
        ASSERT_GE(s.inputTerm, 0);
        ASSERT_LE(s.inputTerm, kCapacity);
        EXPECT_EQ(session_.terms(), Terms::termsOf(s.inputArray, s.inputTerm));
        // Covers the whole rows, including the places beyond the last term in use.
        for (const auto& row : s.inputArray) EXPECT_TRUE(allFinite(row)) << "a term is not finite";
        EXPECT_TRUE(allFinite(s.sampleArray)) << "sampleArray holds a value that is not finite";
        EXPECT_TRUE(allFinite(s.dftArray)) << "dftArray holds a value that is not finite";
        EXPECT_TRUE(std::isfinite(s.samplingFrequency));
        // Catches a history that drifts from the model even when no undo or redo is tried.
        EXPECT_EQ(session_.history().canUndo(), !done_.empty());
        EXPECT_EQ(session_.history().canRedo(), !undone_.empty());
    }

    void fillTable()
    {
        boxes_[magnitudeBox] = choices_.number(choices_.uniform(1, 9), 0);
        boxes_[periodBox] = choices_.number(choices_.uniform(2, 40), 0);
        // At least one click more than there is room for, so the refusal of a full table is
        // reached too. With 10 terms in a table of 1001, 991 clicks fill it and the rest each cost
        // a message.
        const int clicks = kCapacity - session_.state().inputTerm + choices_.uniform(1, 3);
        // Each click needs a fresh view, as add builds on the state just before it. Stopping at
        // the first failure keeps one fault from being reported for hundreds of clicks.
        for (int i = 0; i < clicks && !HasFailure(); ++i) add(view());
        EXPECT_EQ(session_.state().inputTerm, kCapacity) << "the table was not filled";
    }

    // Any text is accepted here, readable as a number or not; it is judged only when a command
    // uses it. The history stays as it is.
    std::string type(const View& before)
    {
        const auto box = static_cast<Box>(choices_.uniform(0, 3));
        const std::string typed = choices_.randomText(box);
        boxes_[box] = typed;
        if (box == noOfSampleBox) session_.setNoOfSampleText(typed);
        if (box == samplingFrequencyBox) session_.setSamplingFrequencyText(typed);
        View expected = before;
        expected.boxes[box] = typed;
        expectSame(view(), expected);
        return "\"" + typed + "\" into box " + std::to_string(box);
    }

    // One random step, checked: what it did, for the trace of the checks after it.
    std::string randomStep(int step, int fillStep)
    {
        // Taken before anything is drawn or run, and handed to the step as its starting point.
        const View before = view();
        if (choices_.uniform(0, 9) == 0) {
            const bool undo = choices_.uniform(0, 2) != 0;
            SCOPED_TRACE(undo ? "undo" : "redo");
            undoOrRedo(before, undo);
            return undo ? "undo" : "redo";
        }
        const Step kind = choices_.next(step, fillStep);
        // Drawn for an example only. The choices come from one seeded sequence, so a draw more or
        // less shifts all that follow and a seed would no longer repeat its run.
        const int index = kind == Step::sample ? choices_.uniform(1, 4) : 0;
        // Indexed by the value of the step, so the order here must be that of the enumerators. The
        // trace needs the name before the command runs, when the returned text does not exist yet.
        static constexpr const char* kNames[] = {"fill the table", "type", "option", "Add", "Time Domain",
                                                 "Frequency Domain", "Sample", "ClearEquation", "ClearResponse",
                                                 "About"};
        SCOPED_TRACE(kNames[static_cast<int>(kind)]);
        switch (kind) {
        case Step::fillTable: fillTable(); return "fill the table";
        case Step::type: return "type " + type(before);
        case Step::option: option_ = choices_.uniform(0, 2); return "option " + std::to_string(option_);
        case Step::add: add(before); return "Add";
        case Step::timeDomain: analysis(before, Domain::time); return "Time Domain";
        case Step::frequencyDomain: analysis(before, Domain::frequency); return "Frequency Domain";
        case Step::sample: sample(before, index); return "Sample" + std::to_string(index);
        case Step::clearEquation: clearEquation(before); return "ClearEquation";
        case Step::clearResponse: clearResponse(before); return "ClearResponse";
        case Step::about: expectSame(view(), before); return "About, nothing of the session's";
        }
        return {};
    }

    // Must stay ahead of the session and the choices: members are initialized in the order of
    // declaration, and both are built from it.
    NumberText::NumberSettings settings_;
    Session session_;
    Choices choices_;
    std::array<std::string, 4> boxes_;
    int option_ = 0;
    std::string listing_;
    std::optional<std::string> file_;
    std::size_t messages_ = 0;
    // The newest change is at the back of either list, so the next undo or redo takes it from
    // there; the oldest is at the front of done_.
    std::vector<Change> done_;
    std::vector<Change> undone_;
};

TEST_P(SessionRandomUse, EveryStepKeepsTheSessionConsistent)
{
    const RunCase& c = GetParam();
    const int steps = stepCount();
    // Drawn from the same seeded choices before the first step, so the seed also fixes when the
    // table is to be filled.
    const int fillStep = choices_.uniform(0, 499);
    runSteps(c, steps, "SessionRandomUse", [&](int step) { return randomStep(step, fillStep); },
             [&] { expectInvariants(); });
}

INSTANTIATE_TEST_SUITE_P(Seeds, SessionRandomUse, ::testing::ValuesIn(runCases()), caseName);

}  // namespace
