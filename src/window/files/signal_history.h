#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <optional>

#include "signal/terms.h"

// What a change of the signal sets and what its undo puts back: the term table and the texts of
// the equation, N and fs boxes. No results: a table other than that of the stored results clears
// them, as Use This Equation does. A step shares its snapshots with the steps beside it (and the
// blocks of terms they have in common), so that a hundred Adds to a full table take little memory.
struct SignalSnapshot {
    Terms::TermList terms;
    std::optional<QString> equation;  // nothing where the box shows the table's own text
    QString noOfSample;
    QString samplingFrequency;

    bool operator==(const SignalSnapshot&) const = default;
};

// The undo and redo of the window's changes of the signal (Add, Remove Last Term, Use This
// Equation, ClearEquation, a Sample entry, Open), for as long as the program runs, at most kSteps
// steps back.
class SignalHistory : public QObject {
public:
    static constexpr int kSteps = 100;
    using Restore = std::function<void(const SignalSnapshot&)>;

    SignalHistory(QObject* parent, Restore restore);

    // A change named what took the signal from before to after; one that changed nothing is no step.
    void record(const QString& what, SignalSnapshot before, SignalSnapshot after);
    void undo() { stack_.undo(); }
    void redo() { stack_.redo(); }
    bool canUndo() const { return stack_.canUndo(); }
    bool canRedo() const { return stack_.canRedo(); }
    // The menu entries' texts: "Undo Add", "Redo Sample2"; "Undo Signal Change" when there is none.
    QString undoEntry() const;
    QString redoEntry() const;

private:
    QUndoStack stack_;
    Restore restore_;
};
