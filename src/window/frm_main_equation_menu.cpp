// The equation box's own entries: drop the last term, or take an edited equation as the table
// (also Enter in the box).
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>

#include "window/frm_main.h"
#include "window/text_box_menu.h"

namespace {

// Enter in the box takes its text as the equation instead of breaking the line: the equation is
// one line, as the result file's first line is.
class EnterTakesTheEquation : public QObject {
public:
    EnterTakesTheEquation(QPlainTextEdit* box, std::function<void()> take) : QObject(box), take_(std::move(take))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                take_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> take_;
};

}  // namespace

void frmMain::setUpEquationMenu()
{
    new EnterTakesTheEquation(c_.txtEquation, [this] { useThisEquation(); });
    extendContextMenu(c_.txtEquation, [this](QMenu& menu) {
        QAction* remove = menu.addAction(QStringLiteral("Remove &Last Term"), this, &frmMain::removeLastTerm);
        QAction* take = menu.addAction(QStringLiteral("Use This &Equation"), this, &frmMain::useThisEquation);
        remove->setObjectName(QStringLiteral("actRemoveLastTerm"));
        take->setObjectName(QStringLiteral("actUseThisEquation"));
        remove->setEnabled(!session_.terms().empty());
        // The signal's own undo, beside the box's undo of its text above.
        const SignalHistory& history = session_.history();
        menu.addSeparator();
        QAction* undo = menu.addAction(QString::fromStdString(history.undoEntry()), this, &frmMain::undoSignal);
        QAction* redo = menu.addAction(QString::fromStdString(history.redoEntry()), this, &frmMain::redoSignal);
        undo->setObjectName(QStringLiteral("actUndoSignal"));
        redo->setObjectName(QStringLiteral("actRedoSignal"));
        undo->setEnabled(history.canUndo());
        redo->setEnabled(history.canRedo());
    });
}

void frmMain::removeLastTerm()
{
    // The listing and the plot stay.
    if (session_.removeLastTerm()) {
        showEquation();
    }
}

void frmMain::useThisEquation()
{
    const Session::Messages problems = session_.useEquation();
    if (!problems.empty()) {
        warn(problems);
        return;
    }
    showEquation();
}
