#include "window/files/signal_history.h"

#include <QUndoCommand>

#include "signal/shared_terms.h"

namespace {

const QString kNoStep = QStringLiteral("Signal Change");

// A snapshot as the history keeps it: its terms in blocks shared with the snapshot before.
struct KeptSnapshot {
    SharedTerms terms;
    std::optional<QString> equation;
    QString noOfSample;
    QString samplingFrequency;

    KeptSnapshot(const SignalSnapshot& snapshot, const SharedTerms& earlier)
        : terms(snapshot.terms, earlier), equation(snapshot.equation), noOfSample(snapshot.noOfSample),
          samplingFrequency(snapshot.samplingFrequency)
    {
    }
    bool holds(const SignalSnapshot& snapshot) const
    {
        return terms.holds(snapshot.terms) && equation == snapshot.equation &&
               noOfSample == snapshot.noOfSample && samplingFrequency == snapshot.samplingFrequency;
    }
    SignalSnapshot snapshot() const { return {terms.terms(), equation, noOfSample, samplingFrequency}; }
};

using Kept = std::shared_ptr<const KeptSnapshot>;

// One change: the window already shows its outcome when it is recorded, so the first redo, which
// QUndoStack runs on push, changes nothing.
class SignalChange : public QUndoCommand {
public:
    SignalChange(const QString& what, Kept before, Kept after, const SignalHistory::Restore& restore)
        : QUndoCommand(what), before_(std::move(before)), after_(std::move(after)), restore_(restore)
    {
    }
    void undo() override { restore_(before_->snapshot()); }
    void redo() override
    {
        if (done_) restore_(after_->snapshot());
        done_ = true;
    }
    const Kept& after() const { return after_; }

private:
    Kept before_;
    Kept after_;
    const SignalHistory::Restore& restore_;
    bool done_ = false;
};

}  // namespace

SignalHistory::SignalHistory(QObject* parent, Restore restore) : QObject(parent), restore_(std::move(restore))
{
    stack_.setUndoLimit(kSteps);
}

void SignalHistory::record(const QString& what, SignalSnapshot before, SignalSnapshot after)
{
    if (before == after) {
        return;
    }
    // Mostly a change starts where the one before ended: the two steps share that snapshot, and
    // each new snapshot the blocks of terms it has in common with the one before.
    Kept start;
    SharedTerms earlier;
    if (stack_.index() > 0) {
        const Kept& last = static_cast<const SignalChange*>(stack_.command(stack_.index() - 1))->after();
        if (last->holds(before)) start = last;
        earlier = last->terms;
    }
    if (!start) start = std::make_shared<const KeptSnapshot>(before, earlier);
    auto end = std::make_shared<const KeptSnapshot>(after, start->terms);
    stack_.push(new SignalChange(what, std::move(start), std::move(end), restore_));
}

QString SignalHistory::undoEntry() const
{
    return QStringLiteral("Undo ") + (stack_.canUndo() ? stack_.undoText() : kNoStep);
}

QString SignalHistory::redoEntry() const
{
    return QStringLiteral("Redo ") + (stack_.canRedo() ? stack_.redoText() : kNoStep);
}
