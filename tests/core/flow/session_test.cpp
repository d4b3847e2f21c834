// One session of the signal, as the window's commands drive it: what each command does to the
// table, the box texts and the stored results, and that a refused one changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/session.h"
#include "numbers/either_form.h"
#include "results/print_out.h"
#include "support/file_fixture.h"
#include "support/handed_in_fixture.h"
#include "support/number_settings_fixture.h"

namespace {

using fixtures::english;
using fixtures::german;

// A session with the boxes the window starts with.
class SessionTest : public fixtures::TempDir {
protected:
    // Starts in English settings; a test that needs others calls reset again.
    SessionTest() { reset(english()); }

    // Replaces the session as a whole, so no term, result or history step of the one before is
    // left. The box texts have to be set again because they live in the session.
    void reset(const NumberText::NumberSettings& settings)
    {
        session_.emplace(settings);
        session_->setNoOfSampleText("4");
        session_->setSamplingFrequencyText("100");
    }
    // Can be dereferenced without a check, as the constructor has already put a session in place.
    Session& session() { return *session_; }

    // Everything a refused command must leave as it was.
    struct Held {
        // Holds the terms, texts and result arrays but not the history, so a test that cares about
        // undo checks its entry separately.
        Terms::TermList terms;
        std::string equation;
        std::string noOfSample;
        std::string samplingFrequency;
        Sequence x;
        Sequence f;
        bool operator==(const Held&) const = default;
    };
    Held held() const
    {
        return {session_->terms(), session_->equationText(), session_->noOfSampleText(),
                session_->samplingFrequencyText(), session_->state().sampleArray, session_->state().dftArray};
    }

    // Writes into the test's own temporary directory and returns the full path, in the form in
    // which open is given it.
    std::string writeFile(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = dir / name;
        fixtures::writeBytes(path, bytes);
        return path.string();
    }

    std::optional<Session> session_;
};

TEST_F(SessionTest, AddAppendsTheTermAndShowsItsEquation)
{
    ASSERT_TRUE(session().add("2", kCos, "4").empty());
    // The refused term sits between two accepted ones, so the checks below also show that it left
    // no gap: the sine is term 1, right after term 0.
    EXPECT_FALSE(session().add("-0,5", kDc, "7").empty()) << "a comma is no decimal point in English settings";
    ASSERT_TRUE(session().add("1.5", kSin, "8").empty());
    EXPECT_EQ(session().terms(), (Terms::TermList{{2, kCos, 4}, {1.5, kSin, 8}}));
    EXPECT_EQ(session().state().inputTerm, 2);
    // The table is indexed by row first and term second, so this is the period of the second term.
    EXPECT_EQ(session().state().inputArray[kPeriodRow][1], 8);
    EXPECT_EQ(session().equationText(), "2COS(2πn/4) + 1.5SIN(2πn/8)");
    EXPECT_EQ(session().tableEquation(), session().equationText());
}

TEST_F(SessionTest, AddRefusesEveryBadBoxAtOnceAndChangesNothing)
{
    const Held before = held();
    // Both boxes are wrong at once, and both messages come back from one call, Magnitude first.
    EXPECT_EQ(session().add("x", kCos, "1e999"),
              (Session::Messages{"Magnitude: \"x\" is not a number.", "Period (sec): \"1e999\" is too large or too small."}));
    EXPECT_TRUE(held() == before);
    // Fills the table from empty, which also relies on the refused call having added nothing. A
    // period of 0 is accepted for a DC term.
    for (int i = 0; i < kCapacity; ++i) ASSERT_TRUE(session().add("1", kDc, "0").empty());
    // Taken anew, because the refusal now has to leave 1001 terms as they are, not an empty table.
    const Held full = held();
    EXPECT_EQ(session().add("1", kDc, "0"),
              (Session::Messages{"The signal already has 1001 terms, as many as it can hold; no term was added."}));
    EXPECT_TRUE(held() == full);
}

// The run stores its results; the header is the table's equation, not an edit not yet taken; the
// spectrum's plot takes 1000 values, the samples' N.
TEST_F(SessionTest, AnAnalysisStoresItsRunAndListsIt)
{
    ASSERT_TRUE(session().add("2", kCos, "4").empty());
    session().setEquationText("an edit not yet taken");
    // The second domain runs on the session that the first one left. Both must store the full run,
    // samples and spectrum alike, whichever of them is listed.
    for (const Domain domain : {Domain::time, Domain::frequency}) {
        const auto shown = session().analyse(domain);
        ASSERT_TRUE(shown) << shown.error().message;
        const MainState& state = session().state();
        EXPECT_EQ(state.noOfSample, 4);
        EXPECT_EQ(state.samplingFrequency, 100);
        EXPECT_TRUE(state.sampleArray == shown->outcome.run.sampleArray);
        EXPECT_TRUE(state.dftArray == shown->outcome.run.dftArray);
        // The listing must be what the printer makes of the stored arrays, so the text shown and
        // the results kept cannot differ.
        EXPECT_EQ(shown->listing, printOut::printResponse(state.sampleArray, state.dftArray, 4, domain, english()));
        EXPECT_EQ(shown->plotCount, domain == Domain::time ? 4 : 1000);
        // Compares the first line alone, cut at the first CR LF.
        EXPECT_EQ(shown->outcome.fileText.substr(0, shown->outcome.fileText.find("\r\n")), "Equation : 2COS(2πn/4)");
    }
}

TEST_F(SessionTest, ARefusedAnalysisNamesTheBoxAndChangesNothing)
{
    ASSERT_TRUE(session().add("2", kCos, "4").empty());
    // A run that succeeds comes first, so there are stored results to lose. With empty arrays a
    // refusal that cleared them would go unnoticed.
    ASSERT_TRUE(session().analyse(Domain::time));
    session().setNoOfSampleText("5000");
    const Held before = held();
    const auto refused = session().analyse(Domain::frequency);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "No of Sample: \"5000\" is outside 0 to 1001.");
    // The error also says which box is at fault, apart from its text.
    EXPECT_EQ(refused.error().input, Analysis::AnalysisError::Input::noOfSample);
    EXPECT_TRUE(held() == before);
}

// The example is loaded once and run once: its table, boxes and results.
TEST_F(SessionTest, ASampleLoadsItsTableBoxesAndRun)
{
    // A term and a typed equation are there beforehand, to show that the example replaces them and
    // does not add to them.
    ASSERT_TRUE(session().add("9", kSin, "9").empty());
    session().setEquationText("typed");
    const auto outcome = session().sample(4);
    ASSERT_TRUE(outcome) << outcome.error();
    EXPECT_EQ(session().terms(), (Terms::TermList{{2, kCos, 4}, {2, kCos, 8}, {2, kCos, 12}}));
    EXPECT_EQ(session().equationText(), "2COS(2πn/4) + 2COS(2πn/8) + 2COS(2πn/12)");
    EXPECT_EQ(session().noOfSampleText(), "600");
    EXPECT_EQ(session().samplingFrequencyText(), "25");
    EXPECT_EQ(session().state().noOfSample, 600);
    // The outcome carries the same run that the session stored.
    EXPECT_TRUE(session().state().dftArray == outcome->run.dftArray);
    EXPECT_EQ(outcome->fileText, fixtures::sampleResultFile(4, english()));
    EXPECT_FALSE(session().sample(5)) << "there are samples 1 to 4";
}

// Use This Equation: pasted line breaks read as blanks; the same terms keep the stored results and
// make no step, other terms clear them (a DC term's period, which its text does not carry, too); an
// equation that does not read is named and changes nothing.
TEST_F(SessionTest, UseThisEquationKeepsResultsOnlyWithTheSameTerms)
{
    ASSERT_TRUE(session().sample(4));
    const Sequence x = session().state().sampleArray;
    // An empty list of messages means that the equation was taken.
    EXPECT_TRUE(session().useEquation().empty());
    EXPECT_EQ(session().history().undoEntry(), "Undo Sample4") << "the table's own text changes nothing";
    // The same three terms with a line feed and a Unicode line separator between them. Taking the
    // equation also rewrites the text in the table's own form, on one line.
    session().setEquationText("2COS(2πn/4)\n+ 2COS(2πn/8)\u2028+ 2COS(2πn/12)");
    EXPECT_TRUE(session().useEquation().empty());
    EXPECT_EQ(session().equationText(), "2COS(2πn/4) + 2COS(2πn/8) + 2COS(2πn/12)");
    EXPECT_TRUE(session().state().sampleArray == x) << "the same terms keep their results";

    // The example's DC term has a period of 10, which its equation does not show. Read back from
    // the text the period is 0, so the terms differ and the results go, although nobody edited the
    // equation.
    ASSERT_TRUE(session().sample(1));
    EXPECT_TRUE(session().useEquation().empty());
    EXPECT_EQ(session().terms(), (Terms::TermList{{4, kDc, 0}}));
    EXPECT_TRUE(session().state().sampleArray == Sequence{}) << "the DC term's period of 10 went";

    // The results are empty already at this point; the new terms must leave them so.
    session().setEquationText("2COS(2πn/4)+1");
    EXPECT_TRUE(session().useEquation().empty());
    EXPECT_EQ(session().terms(), (Terms::TermList{{2, kCos, 4}, {1, kDc, 0}}));
    EXPECT_TRUE(session().state().sampleArray == Sequence{}) << "other terms clear them";

    session().setEquationText("2COS(2πn/x)");
    // Taken after the unreadable text is set, since that text has to stay in the box for the user
    // to correct.
    const Held before = held();
    EXPECT_EQ(session().useEquation(), (Session::Messages{"Term 1 (\"2COS(2πn/x)\"): the period is not a number."}));
    EXPECT_TRUE(held() == before);
}

TEST_F(SessionTest, RemoveLastTermAndClearEquationClearTheResults)
{
    // The example has three terms, so after the removal the third place, index 2, must be back to
    // zero.
    ASSERT_TRUE(session().sample(2));
    EXPECT_TRUE(session().removeLastTerm());
    EXPECT_EQ(session().equationText(), "1 + 2COS(2πn/4)");
    EXPECT_TRUE(session().state().dftArray == Sequence{});
    EXPECT_EQ(session().state().inputArray[kMagnitudeRow][2], 0) << "no term left behind in the table";
    // Run again because the removal cleared the results, and clearEquation needs some to clear.
    ASSERT_TRUE(session().analyse(Domain::time));
    session().clearEquation();
    EXPECT_TRUE(session().terms().empty());
    EXPECT_EQ(session().equationText(), "");
    EXPECT_TRUE(session().state().sampleArray == Sequence{});
    // The 10 is the example's N; clearing the equation does not bring back the 4 the session
    // started with.
    EXPECT_EQ(session().noOfSampleText(), "10") << "the boxes stay";
    // With an empty table there is nothing to remove, and the call says so by returning false.
    EXPECT_FALSE(session().removeLastTerm());
}

// Ctrl+S: only what opens again, each refusal with the analysis's message.
TEST_F(SessionTest, SavingRefusesWhatWouldNotOpenAgain)
{
    // The boxes hold readable numbers here, so the missing terms are the only reason to refuse.
    EXPECT_EQ(session().signalFileText().error(), (Session::Messages{"The signal has no terms to save; add a term first."}));
    ASSERT_TRUE(session().add("2", kCos, "4").empty());
    session().setNoOfSampleText("ten");
    session().setSamplingFrequencyText("x");
    // As with add, every unreadable box is named in the one answer.
    EXPECT_EQ(session().signalFileText().error(),
              (Session::Messages{"No of Sample: \"ten\" is not a number.", "Sampling Frequency (Hz): \"x\" is not a number."}));
    // Line breaks and blanks around the numbers are dropped, so " 2.5\r\n" is written as fs:2.5
    // and the file keeps one entry on each line.
    session().setNoOfSampleText("10\n");
    session().setSamplingFrequencyText(" 2.5\r\n");
    EXPECT_EQ(session().signalFileText().value(), "# Karvex Fourier Analysis terms file\ncos:2:4\nsamples:10\nfs:2.5\n");
    // An empty N is no error: its line is simply left out of the file.
    session().setNoOfSampleText("");
    EXPECT_EQ(session().signalFileText().value(), "# Karvex Fourier Analysis terms file\ncos:2:4\nfs:2.5\n");
}

// A saved file opens again as the same table and boxes; opening runs nothing.
TEST_F(SessionTest, OpeningGivesBackWhatWasSaved)
{
    // The second round writes and reads "0,1" and "7,5", so saving and opening must agree on the
    // decimal comma as well.
    for (const auto& settings : {english(), german()}) {
        reset(settings);
        ASSERT_TRUE(session().sample(2));
        // Adds a term and changes fs after the example, so the file has to carry the session's own
        // state and not merely the example's.
        ASSERT_TRUE(session().add("0" + settings.decimalSeparator + "1", kSin, "3").empty());
        session().setSamplingFrequencyText("7" + settings.decimalSeparator + "5");
        const Terms::TermList saved = session().terms();
        const std::string path = writeFile("saved.terms", session().signalFileText().value());
        // Empties the table and changes fs, so that equal values afterwards can only have come
        // from the file.
        session().clearEquation();
        session().setSamplingFrequencyText("100");
        const auto opened = session().open(path, "saved.terms");
        ASSERT_TRUE(opened) << opened.error();
        EXPECT_EQ(session().terms(), saved);
        EXPECT_EQ(session().samplingFrequencyText(), "7" + settings.decimalSeparator + "5");
        EXPECT_EQ(session().noOfSampleText(), "10");
        // The terms are those that once had results, but the table was cleared in between and
        // opening does not run them again.
        EXPECT_TRUE(session().state().sampleArray == Sequence{});
        EXPECT_TRUE(opened->handedInNotes.empty());
        EXPECT_FALSE(opened->otherForm);
        // The second argument of open is the name that the undo entry shows.
        EXPECT_EQ(session().history().undoEntry(), "Undo Open saved.terms");
    }
}

// A result file as handed in opens, and says what was noted; its stored results stay with the same
// terms.
TEST_F(SessionTest, AResultFileAsHandedInOpensWithItsNotes)
{
    // Loads the terms that the file will hold, so opening it finds the same table and may keep the
    // results.
    ASSERT_TRUE(session().sample(4));
    const Sequence x = session().state().sampleArray;
    session().setSamplingFrequencyText("1");
    // The file is in German form with N = 10 and fs = 2,5, while the session is in English form.
    // The blank in front of its name earns no note; the LF line endings do.
    const std::string path =
        writeFile(" txtDFT.txt", fixtures::withLfEndings(fixtures::sampleResultFile(4, german(), "10", "2,5")));
    const auto opened = session().open(path, " txtDFT.txt");
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ(opened->handedInNotes, (std::vector<std::string>{"LF line endings"}));
    EXPECT_TRUE(opened->otherForm);
    EXPECT_EQ(NumberText::otherFormNote(opened->used), "read with decimal comma");
    // The value was read with a decimal comma but is shown in the session's own form, so "2,5"
    // appears as "2.5".
    EXPECT_EQ(session().samplingFrequencyText(), "2.5");
    EXPECT_EQ(session().noOfSampleText(), "10");
    EXPECT_EQ(session().equationText(), "2COS(2πn/4) + 2COS(2πn/8) + 2COS(2πn/12)");
    // N and fs have changed with the file, yet the results stay: what decides is whether the terms
    // are the same.
    EXPECT_TRUE(session().state().sampleArray == x);
}

TEST_F(SessionTest, AFileThatCannotBeOpenedChangesNothing)
{
    ASSERT_TRUE(session().sample(1));
    const Held before = held();
    // The first line reads well and only the second fails, so a term already read must not reach
    // the table either.
    EXPECT_EQ(session().open(writeFile("bad.terms", "cos:2:4\ntan:1:2\n"), "bad.terms").error(),
              "Line 2: \"tan\" is not a kind of term (cos, sin or dc).");
    // Each of these files has to be refused with the reason that goes with it.
    for (const fixtures::SpecialFile& special : fixtures::specialFiles(dir)) {
        EXPECT_EQ(session().open(special.path, "special").error(), special.reason);
    }
    EXPECT_FALSE(session().open(dir / "missing.terms", "missing.terms"));
    EXPECT_TRUE(held() == before);
    // Held does not cover the history, so this shows that none of the failed attempts left a step
    // behind.
    EXPECT_EQ(session().history().undoEntry(), "Undo Sample1");
}

// The tool's signal: the terms as the table without a step, refused beyond 1001 terms.
TEST_F(SessionTest, ReplacingTheTableTakesAtMost1001Terms)
{
    // Exactly as many terms as fit are taken; the call below has one more.
    EXPECT_TRUE(session().replaceTable(Terms::TermList(kCapacity, Terms::Term{1, kDc, 0})).empty());
    EXPECT_EQ(session().state().inputTerm, kCapacity);
    EXPECT_FALSE(session().replaceTable(Terms::TermList(kCapacity + 1, Terms::Term{1, kDc, 0})).empty());
    // The size is still 1001, so the longer list was refused as a whole and not cut to fit.
    EXPECT_EQ(session().terms().size(), static_cast<std::size_t>(kCapacity));
    EXPECT_FALSE(session().history().canUndo());
}

}  // namespace
