/*
 * Keeps the changes in one deque cut at done_: steps before it can be undone, steps from it on
 * redone. record() drops the undone tail, appends its step and moves done_ to the end. undo() and
 * redo() only move done_ and hand back a full snapshot rebuilt from the kept one, which the caller
 * has to put back into the signal.
 */
#include "flow/signal_history.h"

namespace {

const std::string kNoStep = "Signal Change";

}  // namespace

SignalHistory::Kept::Kept(const SignalSnapshot& snapshot, const SharedTerms& earlier)
    : terms(snapshot.terms, earlier), equation(snapshot.equation), noOfSample(snapshot.noOfSample),
      samplingFrequency(snapshot.samplingFrequency)
{
}

bool SignalHistory::Kept::holds(const SignalSnapshot& snapshot) const
{
    return terms.holds(snapshot.terms) && equation == snapshot.equation && noOfSample == snapshot.noOfSample &&
           samplingFrequency == snapshot.samplingFrequency;
}

SignalSnapshot SignalHistory::Kept::snapshot() const
{
    return {terms.terms(), equation, noOfSample, samplingFrequency};
}

void SignalHistory::record(const std::string& what, const SignalSnapshot& before, const SignalSnapshot& after)
{
    if (before == after) {
        return;
    }
    // With five steps and done_ at 3, steps_[3] and steps_[4] go, so back() below is the last step
    // still done.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    // Mostly a change starts where the one before ended: the two steps share that snapshot, and
    // each new snapshot the blocks of terms it has in common with the one before.
    std::shared_ptr<const Kept> start;
    SharedTerms earlier;
    if (!steps_.empty()) {
        const std::shared_ptr<const Kept>& last = steps_.back().after;
        // If the last end differs from before, a new start is kept, but it can still share blocks
        // with that end.
        if (last->holds(before)) start = last;
        earlier = last->terms;
    }
    if (!start) start = std::make_shared<const Kept>(before, earlier);
    auto end = std::make_shared<const Kept>(after, start->terms);
    steps_.push_back({what, std::move(start), std::move(end)});
    if (steps_.size() > kSteps) steps_.pop_front();
    done_ = steps_.size();
}

std::optional<SignalSnapshot> SignalHistory::undo()
{
    if (!canUndo()) return std::nullopt;
    --done_;
    // Lowered first, done_ is the index of the step being undone; redo() raises it first and so
    // reads done_ - 1.
    return steps_[done_].before->snapshot();
}

std::optional<SignalSnapshot> SignalHistory::redo()
{
    if (!canRedo()) return std::nullopt;
    ++done_;
    return steps_[done_ - 1].after->snapshot();
}

std::string SignalHistory::undoEntry() const
{
    return "Undo " + (canUndo() ? steps_[done_ - 1].what : kNoStep);
}

std::string SignalHistory::redoEntry() const
{
    return "Redo " + (canRedo() ? steps_[done_].what : kNoStep);
}

std::size_t SignalHistory::sharedBlocksOfLastStep() const
{
    if (steps_.empty()) return 0;
    return steps_.back().after->terms.sharedBlocks(steps_.back().before->terms);
}
