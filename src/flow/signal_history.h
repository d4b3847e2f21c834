#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "signal/shared_terms.h"
#include "signal/terms.h"

// What a change of the signal sets and what its undo puts back: the term table and the texts of
// the equation, N and fs boxes. No results: a table other than that of the stored results clears
// them, as Use This Equation does.
struct SignalSnapshot {
    Terms::TermList terms;
    std::optional<std::string> equation;  // nothing where the box shows the table's own text
    std::string noOfSample;
    std::string samplingFrequency;

    bool operator==(const SignalSnapshot&) const = default;
};

// The undo and redo of the changes of the signal (Add, Remove Last Term, Use This Equation,
// ClearEquation, a Sample entry, Open), for as long as the program runs, at most kSteps steps back.
// A step shares its snapshots with the steps beside it (and the blocks of terms they have in
// common), so that a hundred Adds to a full table take little memory.
class SignalHistory {
public:
    static constexpr std::size_t kSteps = 100;

    // A change named what took the signal from before to after; one that changed nothing is no
    // step. Steps undone before it are dropped, and the oldest beyond kSteps.
    void record(const std::string& what, const SignalSnapshot& before, const SignalSnapshot& after);
    // The snapshot to put back, or nothing when there is no step to undo or redo.
    std::optional<SignalSnapshot> undo();
    std::optional<SignalSnapshot> redo();
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // The menu entries' texts: "Undo Add", "Redo Sample2"; "Undo Signal Change" when there is none.
    std::string undoEntry() const;
    std::string redoEntry() const;
    // How many blocks of terms the snapshots of the last step share with the one before it.
    std::size_t sharedBlocksOfLastStep() const;

private:
    // A snapshot as the history keeps it: its terms in blocks shared with the snapshot before.
    struct Kept {
        SharedTerms terms;
        std::optional<std::string> equation;
        std::string noOfSample;
        std::string samplingFrequency;

        Kept(const SignalSnapshot& snapshot, const SharedTerms& earlier);
        bool holds(const SignalSnapshot& snapshot) const;
        SignalSnapshot snapshot() const;
    };
    struct Step {
        std::string what;
        std::shared_ptr<const Kept> before;
        std::shared_ptr<const Kept> after;
    };

    std::deque<Step> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
};
