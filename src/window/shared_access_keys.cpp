/*
 * Filters the events of the menu bar and of the whole application. An ambiguous shortcut at the
 * bar moves the highlight on and is consumed; while a highlight stands, key presses and clicks
 * anywhere in the application decide whether it runs or drops. The highlighted item is held by a
 * guarded pointer, which becomes null if the action is deleted.
 */
#include "window/shared_access_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcutEvent>

SharedAccessKeys::SharedAccessKeys(QMenuBar* bar) : QObject(bar), bar_(bar)
{
    bar_->installEventFilter(this);
    qApp->installEventFilter(this);
}

bool SharedAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bar_ && event->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (shortcut->isAmbiguous()) {
            highlightNext(shortcut->key());
            return true;
        }
        dropHighlight();
        return false;
    }
    if (highlighted_.isNull()) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Taken before dropHighlight clears the member, and triggered once the bar is back to
            // normal.
            QAction* chosen = highlighted_;
            dropHighlight();
            chosen->trigger();
            return true;
        }
        if (key == Qt::Key_Escape) {
            dropHighlight();
            return true;
        }
        // Modifiers leave the highlight standing, since Alt has to go down again for the next
        // press of the access key.
        if (key != Qt::Key_Alt && key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Meta) {
            dropHighlight();
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        dropHighlight();
    }
    return false;
}

void SharedAccessKeys::highlightNext(const QKeySequence& key)
{
    QList<QAction*> sharing;
    for (QAction* action : bar_->actions()) {
        if (action->isVisible() && action->isEnabled() && QKeySequence::mnemonic(action->text()) == key) {
            sharing << action;
        }
    }
    if (sharing.isEmpty()) {
        return;
    }
    // With nothing highlighted indexOf gives -1, so the first item comes next; with two items the
    // index then goes 0, 1, 0.
    const qsizetype at = sharing.indexOf(highlighted_.data());
    highlighted_ = sharing[(at + 1) % sharing.size()];
    bar_->setActiveAction(highlighted_);
}

void SharedAccessKeys::dropHighlight()
{
    if (!highlighted_.isNull()) {
        highlighted_ = nullptr;
        bar_->setActiveAction(nullptr);
    }
}
