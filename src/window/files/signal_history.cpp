#include "window/files/signal_history.h"

#include <QUndoCommand>

namespace {

const QString kNoStep = QStringLiteral("Signal Change");

// One change: the window already shows its outcome when it is recorded, so the first redo, which
// QUndoStack runs on push, changes nothing.
class SignalChange : public QUndoCommand {
public:
    using Shared = std::shared_ptr<const SignalSnapshot>;

    SignalChange(const QString& what, Shared before, Shared after, const SignalHistory::Restore& restore)
        : QUndoCommand(what), before_(std::move(before)), after_(std::move(after)), restore_(restore)
    {
    }
    void undo() override { restore_(*before_); }
    void redo() override
    {
        if (done_) restore_(*after_);
        done_ = true;
    }
    const Shared& after() const { return after_; }

private:
    Shared before_;
    Shared after_;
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
    // Mostly a change starts where the one before ended: the two steps share that snapshot.
    SignalChange::Shared start;
    if (stack_.index() > 0) {
        const auto* last = static_cast<const SignalChange*>(stack_.command(stack_.index() - 1));
        if (*last->after() == before) start = last->after();
    }
    if (!start) start = std::make_shared<const SignalSnapshot>(std::move(before));
    stack_.push(new SignalChange(what, std::move(start), std::make_shared<const SignalSnapshot>(std::move(after)),
                                 restore_));
}

QString SignalHistory::undoEntry() const
{
    return QStringLiteral("Undo ") + (stack_.canUndo() ? stack_.undoText() : kNoStep);
}

QString SignalHistory::redoEntry() const
{
    return QStringLiteral("Redo ") + (stack_.canRedo() ? stack_.redoText() : kNoStep);
}
