// Undo and redo of the signal: every change through the window is a step of the session's history.
// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y reach it wherever the focus is not in a text box, which keeps its
// own undo of its text.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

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
    SignalKeys(QWidget* window, std::function<void()> undo, std::function<void()> redo)
        : QObject(window), undo_(std::move(undo)), redo_(std::move(redo))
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
            undo_();
            return true;
        }
        if (key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
            key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
            redo_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> undo_;
    std::function<void()> redo_;
};

}  // namespace

void frmMain::setUpSignalHistory()
{
    new SignalKeys(this, [this] { undoSignal(); }, [this] { redoSignal(); });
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
