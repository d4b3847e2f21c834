// Undo and redo of the signal: every change through the window is a step of the history. Ctrl+Z,
// Ctrl+Shift+Z and Ctrl+Y reach it wherever the focus is not in a text box, which keeps its own
// undo of its text.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>

#include "window/files/signal_history.h"
#include "window/frm_main.h"

namespace {

bool keepsItsOwnUndo(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget)) return !box->isReadOnly();
    return false;
}

}  // namespace

void frmMain::setUpSignalHistory()
{
    history_ = new SignalHistory(this, [this](const SignalSnapshot& snapshot) { restoreSignal(snapshot); });
    const auto key = [this](QKeySequence sequence, void (SignalHistory::*step)(), const char* name) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setObjectName(QLatin1String(name));
        connect(shortcut, &QShortcut::activated, this, [this, step] {
            if (!keepsItsOwnUndo(QApplication::focusWidget())) (history_->*step)();
        });
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_Z), &SignalHistory::undo, "keyUndoSignal");
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &SignalHistory::redo, "keyRedoSignal");
    key(QKeySequence(Qt::CTRL | Qt::Key_Y), &SignalHistory::redo, "keyRedoSignalY");
}

SignalSnapshot frmMain::signalSnapshot() const
{
    // The box's text is kept only where it is not the table's own, which a restore prints again.
    QString equation = c_.txtEquation->toPlainText();
    return {Terms::termsOf(state_.inputArray, state_.inputTerm),
            equation == tableEquation_ ? std::nullopt : std::optional<QString>(std::move(equation)),
            c_.txtNoOfSample->text(), c_.txtSamplingFrequency->text()};
}

void frmMain::changeSignal(const QString& what, const std::function<void()>& change)
{
    SignalSnapshot before = signalSnapshot();
    change();
    history_->record(what, std::move(before), signalSnapshot());
}

void frmMain::restoreSignal(const SignalSnapshot& snapshot)
{
    // As Use This Equation: the stored results stay with their own terms only; the listing and the
    // plot stay.
    (void)replaceTable(snapshot.terms);
    if (snapshot.equation) {
        c_.txtEquation->setPlainText(*snapshot.equation);
    }
    c_.txtNoOfSample->setText(snapshot.noOfSample);
    c_.txtSamplingFrequency->setText(snapshot.samplingFrequency);
}
