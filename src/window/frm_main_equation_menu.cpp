// The equation box's own entries: drop the last term, or take an edited equation as the table
// (also Enter in the box).
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>

#include "signal/equation_reader.h"
#include "window/frm_main.h"
#include "window/messages.h"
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

// Line breaks pasted into the box part terms as spaces do.
QString oneLine(QString text)
{
    for (const QChar lineBreak :
         {QChar(u'\n'), QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)}) {
        text.replace(lineBreak, u' ');
    }
    return text;
}

}  // namespace

void frmMain::setUpEquationMenu()
{
    const auto use = [this] { changeSignal(QStringLiteral("Use This Equation"), [this] { useThisEquation(); }); };
    new EnterTakesTheEquation(c_.txtEquation, use);
    extendContextMenu(c_.txtEquation, [this, use](QMenu& menu) {
        QAction* remove = menu.addAction(QStringLiteral("Remove &Last Term"), this, [this] {
            changeSignal(QStringLiteral("Remove Last Term"), [this] { removeLastTerm(); });
        });
        QAction* take = menu.addAction(QStringLiteral("Use This &Equation"), this, use);
        remove->setObjectName(QStringLiteral("actRemoveLastTerm"));
        take->setObjectName(QStringLiteral("actUseThisEquation"));
        remove->setEnabled(state_.inputTerm > 0);
        // The signal's own undo, beside the box's undo of its text above.
        menu.addSeparator();
        QAction* undo = menu.addAction(history_->undoEntry(), this, [this] { history_->undo(); });
        QAction* redo = menu.addAction(history_->redoEntry(), this, [this] { history_->redo(); });
        undo->setObjectName(QStringLiteral("actUndoSignal"));
        redo->setObjectName(QStringLiteral("actRedoSignal"));
        undo->setEnabled(history_->canUndo());
        redo->setEnabled(history_->canRedo());
    });
}

void frmMain::removeLastTerm()
{
    Terms::TermList terms = Terms::termsOf(state_.inputArray, state_.inputTerm);
    if (terms.empty()) {
        return;
    }
    terms.pop_back();
    // As ClearEquation does for the whole table; the listing and the plot stay.
    state_.clearResults();
    (void)Terms::replaceTerms(state_, terms);
    showEquation();
}

void frmMain::useThisEquation()
{
    const auto terms = EquationReader::readEquation(oneLine(c_.txtEquation->toPlainText()).toStdString(), settings_);
    if (!terms) {
        warn({QString::fromStdString(EquationReader::describe(terms.error()))});
        return;
    }
    (void)replaceTable(terms.value());
}

bool frmMain::replaceTable(const Terms::TermList& terms)
{
    // Results of other terms would no longer belong to the table; the same terms keep them.
    if (terms != Terms::termsOf(state_.inputArray, state_.inputTerm)) {
        if (Terms::replaceTerms(state_, terms) != TableStatus::ok) {
            warn({Messages::tableFull()});
            return false;
        }
        state_.clearResults();
    }
    showEquation();
    return true;
}
