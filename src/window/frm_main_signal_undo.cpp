// Undo and redo of the signal: every change through the window is a step of the history. Ctrl+Z,
// Ctrl+Shift+Z and Ctrl+Y reach it wherever the focus is not in a text box, which keeps its own
// undo of its text.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "window/files/signal_history.h"
#include "window/frm_main.h"

namespace {

bool keepsItsOwnUndo(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget)) return !box->isReadOnly();
    return false;
}

// The keys as they reach the window, after the focused control left them: no shortcuts, so that
// the text boxes' own menus still show Ctrl+Z and Ctrl+Shift+Z for their undo, which Qt hides
// when a shortcut of the application has the same keys.
class SignalKeys : public QObject {
public:
    SignalKeys(QWidget* window, SignalHistory* history) : QObject(window), history_(history)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || keepsItsOwnUndo(QApplication::focusWidget())) {
            return QObject::eventFilter(watched, event);
        }
        const QKeyCombination key = static_cast<QKeyEvent*>(event)->keyCombination();
        if (key == QKeyCombination(Qt::ControlModifier, Qt::Key_Z)) {
            history_->undo();
            return true;
        }
        if (key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
            key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
            history_->redo();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    SignalHistory* history_;
};

}  // namespace

void frmMain::setUpSignalHistory()
{
    history_ = new SignalHistory(this, [this](const SignalSnapshot& snapshot) { restoreSignal(snapshot); });
    new SignalKeys(this, history_);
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
