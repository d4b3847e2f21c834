#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenuBar;

// Menu-bar items that act directly and share an access key (ClearEquation and ClearResponse both
// use C). Qt would run one of them at the first press; here the key only highlights them in turn,
// and Enter runs the highlighted one, so that reaching the second never runs the first. Escape, a
// click or any other key drops the highlight.
class SharedAccessKeys : public QObject {
public:
    explicit SharedAccessKeys(QMenuBar* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void highlightNext(const QKeySequence& key);
    void dropHighlight();

    QMenuBar* bar_;
    QPointer<QAction> highlighted_;
};
