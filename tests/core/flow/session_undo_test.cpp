// Undo and redo of the signal in the session: every change is a step named for the menu, a refused
// change is none, the history goes 100 steps back and its snapshots share their terms.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "flow/session.h"
#include "support/file_fixture.h"
#include "support/number_settings_fixture.h"

namespace {

using fixtures::english;

// What a change sets and its undo puts back.
struct Signal {
    Terms::TermList terms;
    std::string equation;
    std::string noOfSample;
    std::string samplingFrequency;
    bool operator==(const Signal&) const = default;
};

void PrintTo(const Signal& s, std::ostream* out)
{
    *out << s.terms.size() << " terms, \"" << s.equation << "\", N \"" << s.noOfSample << "\", fs \""
         << s.samplingFrequency << '"';
}

class SessionUndo : public fixtures::TempDir {
public:
    SessionUndo()
    {
        session_.setNoOfSampleText("4");
        session_.setSamplingFrequencyText("100");
    }
    Signal signal() const
    {
        return {session_.terms(), session_.equationText(), session_.noOfSampleText(), session_.samplingFrequencyText()};
    }
    std::filesystem::path fileWith(const std::string& name, const std::string& bytes) const
    {
        fixtures::writeBytes(dir / name, bytes);
        return dir / name;
    }

    Session session_{english()};
};

struct Change {
    const char* name;
    const char* entry;  // the text of the Undo entry after it
    std::function<void(SessionUndo&)> make;
};

void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

class EveryChange : public SessionUndo, public ::testing::WithParamInterface<Change> {};

// From Sample2 with a box the user typed into and an edit of the equation not yet taken: the
// change, its undo and redo, and the entries that name them.
TEST_P(EveryChange, IsUndoneAndRedone)
{
    const Change& c = GetParam();
    ASSERT_TRUE(session_.sample(2));
    session_.setNoOfSampleText("12");
    session_.setEquationText("1 + 2COS(2πn/4) + 3");
    const Signal before = signal();
    c.make(*this);
    const Signal after = signal();
    ASSERT_NE(after, before) << "the change changed nothing";
    EXPECT_EQ(session_.history().undoEntry(), c.entry);

    EXPECT_TRUE(session_.undo());
    EXPECT_EQ(signal(), before);
    EXPECT_EQ(session_.history().redoEntry(), "Redo" + std::string(c.entry).substr(4));
    EXPECT_TRUE(session_.redo());
    EXPECT_EQ(signal(), after);
    EXPECT_FALSE(session_.redo()) << "nothing more to redo";
    EXPECT_EQ(signal(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EveryChange,
    ::testing::Values(
        Change{"Add", "Undo Add", [](SessionUndo& t) { ASSERT_TRUE(t.session_.add("2", kCos, "4").empty()); }},
        Change{"RemoveLastTerm", "Undo Remove Last Term",
               [](SessionUndo& t) { ASSERT_TRUE(t.session_.removeLastTerm()); }},
        Change{"UseThisEquation", "Undo Use This Equation",
               [](SessionUndo& t) { ASSERT_TRUE(t.session_.useEquation().empty()); }},
        Change{"ClearEquation", "Undo ClearEquation", [](SessionUndo& t) { t.session_.clearEquation(); }},
        Change{"Sample", "Undo Sample4", [](SessionUndo& t) { ASSERT_TRUE(t.session_.sample(4)); }},
        Change{"Open", "Undo Open kept.terms",
               [](SessionUndo& t) {
                   ASSERT_TRUE(t.session_.open(t.fileWith("kept.terms", "sin:1:3\nsamples:6\nfs:2\n"), "kept.terms"));
               }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

struct Refusal {
    const char* name;
    std::function<void(Session&, const std::filesystem::path& dir)> make;
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class RefusedChange : public SessionUndo, public ::testing::WithParamInterface<Refusal> {};

// A change that is refused, or changes nothing, is no step: Undo still names the step before it.
TEST_P(RefusedChange, RecordsNoStep)
{
    ASSERT_TRUE(session_.sample(1));
    const Signal before = signal();
    GetParam().make(session_, dir);
    EXPECT_EQ(signal(), before);
    EXPECT_EQ(session_.history().undoEntry(), "Undo Sample1");
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedChange,
    ::testing::Values(Refusal{"AddWithAMagnitudeThatIsNotANumber",
                              [](Session& s, const auto&) { EXPECT_FALSE(s.add("abc", kCos, "4").empty()); }},
                      Refusal{"UseAnEquationThatDoesNotRead",
                              [](Session& s, const auto&) {
                                  s.setEquationText("4 + 2COS(");
                                  EXPECT_FALSE(s.useEquation().empty());
                                  s.setEquationText("4");
                              }},
                      Refusal{"OpenAFileThatIsNotThere",
                              [](Session& s, const auto& dir) { EXPECT_FALSE(s.open(dir / "missing.terms", "missing.terms")); }},
                      Refusal{"AnAnalysisOrClearResponse",
                              [](Session& s, const auto&) {
                                  EXPECT_TRUE(s.analyse(Domain::time));
                                  s.clearResults();
                              }}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(SessionUndo, TheEntriesNameTheStepsAndSayWhenThereIsNone)
{
    EXPECT_EQ(session_.history().undoEntry(), "Undo Signal Change");
    EXPECT_EQ(session_.history().redoEntry(), "Redo Signal Change");
    EXPECT_FALSE(session_.undo());
    ASSERT_TRUE(session_.add("2", kCos, "4").empty());
    ASSERT_TRUE(session_.sample(1));
    EXPECT_TRUE(session_.undo());
    EXPECT_EQ(session_.history().undoEntry(), "Undo Add");
    EXPECT_EQ(session_.history().redoEntry(), "Redo Sample1");
    EXPECT_TRUE(session_.undo());
    EXPECT_FALSE(session_.history().canUndo());
    EXPECT_EQ(session_.history().redoEntry(), "Redo Add");
    // A new change drops the steps undone before it.
    ASSERT_TRUE(session_.add("1", kDc, "0").empty());
    EXPECT_FALSE(session_.history().canRedo());
    EXPECT_EQ(session_.history().undoEntry(), "Undo Add");
    EXPECT_TRUE(session_.undo());
    EXPECT_TRUE(session_.terms().empty());
}

// The stored results go when the table is no longer theirs, and a run of the restored table gives
// the file it gave before.
TEST_F(SessionUndo, StoredResultsFollowTheTerms)
{
    const auto sample2 = session_.sample(2);
    ASSERT_TRUE(sample2);
    session_.clearEquation();
    EXPECT_TRUE(session_.undo());
    EXPECT_EQ(session_.state().inputTerm, 3);
    EXPECT_TRUE(session_.state().sampleArray == Sequence{}) << "cleared with the table, not brought back";
    const auto again = session_.analyse(Domain::frequency);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->outcome.fileText, sample2->fileText);

    // A step whose terms are the table's own (a file of the same terms, another N) and its undo keep them.
    const Sequence x = session_.state().sampleArray;
    ASSERT_TRUE(session_.open(fileWith("same.terms", "dc:1:1\ncos:2:4\nsin:1:8\nsamples:6\n"), "same.terms"));
    EXPECT_EQ(session_.noOfSampleText(), "6");
    EXPECT_TRUE(session_.state().sampleArray == x);
    EXPECT_TRUE(session_.undo());
    EXPECT_EQ(session_.noOfSampleText(), "10");
    EXPECT_TRUE(session_.state().sampleArray == x);
}

// The live stepping's edit of the equation box, its Use This Equation and the box's own digits put
// back are one step from the signal before the edit; a refused take whose edit is taken back is none.
TEST_F(SessionUndo, ChangesRunAsOneStepAreUndoneTogether)
{
    ASSERT_TRUE(session_.sample(3));
    const Signal before = signal();
    session_.asOneStep("Use This Equation", [this] {
        session_.setEquationText("2.50COS(2πn/4)");
        EXPECT_TRUE(session_.useEquation().empty());
        EXPECT_EQ(session_.equationText(), "2.5COS(2πn/4)");
        session_.setEquationText("2.50COS(2πn/4)");
    });
    const Signal after = signal();
    EXPECT_EQ(after.terms, (Terms::TermList{{2.5, kCos, 4}}));
    EXPECT_EQ(after.equation, "2.50COS(2πn/4)");
    EXPECT_EQ(session_.history().undoEntry(), "Undo Use This Equation");

    session_.asOneStep("Use This Equation", [this] {
        session_.setEquationText("2.50COS(2πn/");
        EXPECT_FALSE(session_.useEquation().empty());
        session_.setEquationText("2.50COS(2πn/4)");
    });
    EXPECT_EQ(signal(), after);
    EXPECT_TRUE(session_.undo());
    EXPECT_EQ(signal(), before);
    EXPECT_EQ(session_.history().undoEntry(), "Undo Sample3");
    EXPECT_TRUE(session_.redo());
    EXPECT_EQ(signal(), after);
}

TEST_F(SessionUndo, TheHistoryHoldsAHundredSteps)
{
    for (int i = 0; i < 105; ++i) ASSERT_TRUE(session_.add("2", kCos, "4").empty());
    int undone = 0;
    while (session_.undo()) ++undone;
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(session_.state().inputTerm, 5);
    while (session_.redo()) {
    }
    EXPECT_EQ(session_.state().inputTerm, 105);
}

// A hundred Adds to a full table: each step keeps its terms in blocks shared with the step before,
// all but the last block of 64 terms.
TEST_F(SessionUndo, StepsOfALargeTableShareTheirTerms)
{
    ASSERT_TRUE(session_.replaceTable(Terms::TermList(900, Terms::Term{1, kCos, 4})).empty());
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(session_.add(std::to_string(i), kSin, "8").empty());
        const std::size_t blocks = (session_.terms().size() + SharedTerms::kBlock - 1) / SharedTerms::kBlock;
        EXPECT_GE(session_.history().sharedBlocksOfLastStep(), blocks - 1) << "Add " << i;
    }
}

}  // namespace
