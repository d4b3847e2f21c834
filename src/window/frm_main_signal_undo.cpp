// Undo and redo of the signal: every change through the window is a step of the session's history.
// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y reach it wherever the focus is not in a text box with an edit of
// its own to undo or redo: a box the user typed into keeps its own undo of its text, while the
// read-only listing and a box whose text the program last set (which leaves it no undo) pass the
// keys on to the signal.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <functional>

#include "window/frm_main.h"

namespace {

enum class Keys { none, undo, redo };

Keys keysOf(const QKeyEvent& event)
{
    const QKeyCombination key = event.keyCombination();
    if (key == QKeyCombination(Qt::ControlModifier, Qt::Key_Z)) return Keys::undo;
    if (key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
        key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
        return Keys::redo;
    }
    return Keys::none;
}

// Whether the widget has an undo (or a redo) of its own text for the keys.
bool keepsItsOwn(const QWidget* widget, Keys keys)
{
    const bool undo = keys == Keys::undo;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return !line->isReadOnly() && (undo ? line->isUndoAvailable() : line->isRedoAvailable());
    }
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget)) {
        return !box->isReadOnly() && (undo ? box->document()->isUndoAvailable() : box->document()->isRedoAvailable());
    }
    return false;
}

// The keys as they reach the window, after the focused control left them: no shortcuts, so that
// the text boxes' own menus still show Ctrl+Z and Ctrl+Shift+Z for their undo, which Qt hides
// when a shortcut of the application has the same keys.
// The text boxes take the keys before the window sees them, whether or not they have anything to
// undo, so the boxes are watched too.
class SignalKeys : public QObject {
public:
    SignalKeys(QWidget* window, const QList<QWidget*>& boxes, std::function<void()> undo, std::function<void()> redo)
        : QObject(window), undo_(std::move(undo)), redo_(std::move(redo))
    {
        window->installEventFilter(this);
        for (QWidget* box : boxes) box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const Keys keys = keysOf(*static_cast<QKeyEvent*>(event));
        if (keys == Keys::none || keepsItsOwn(QApplication::focusWidget(), keys)) {
            return QObject::eventFilter(watched, event);
        }
        keys == Keys::undo ? undo_() : redo_();
        return true;
    }

private:
    std::function<void()> undo_;
    std::function<void()> redo_;
};

}  // namespace

void frmMain::setUpSignalHistory()
{
    const QList<QWidget*> boxes{c_.txtEquation, c_.txtResponse, c_.txtMagnitude, c_.txtPeriod, c_.txtNoOfSample,
                                c_.txtSamplingFrequency};
    new SignalKeys(this, boxes, [this] { undoSignal(); }, [this] { redoSignal(); });
}

// The listing and the plot stay.
void frmMain::undoSignal()
{
    if (session_.undo()) {
        showSignalTexts();
    }
}

void frmMain::redoSignal()
{
    if (session_.redo()) {
        showSignalTexts();
    }
}
