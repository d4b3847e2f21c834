/*
 * Catches drag and drop events before the window's widgets see them. The same test of the dragged
 * data decides at each stage, so a drag that is accepted while moving is also taken when dropped.
 */
#include "window/files/file_drop.h"

#include <QDropEvent>
#include <QStringList>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

// The local files that data names, if it names nothing else.
QStringList droppedFiles(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls()) {
        return {};
    }
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            // One link that is not a local file turns down the whole drop, even if the others are
            // local.
            return {};
        }
        paths << url.toLocalFile();
    }
    return paths;
}

}  // namespace

FileDrop::FileDrop(QWidget* window, Handler handler, SeveralHandler several)
    : QObject(window), handler_(std::move(handler)), several_(std::move(several))
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    for (QWidget* child : window->findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so the cast fits both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (droppedFiles(drag->mimeData()).isEmpty()) {
            return false;
        }
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = droppedFiles(drop->mimeData());
        if (paths.isEmpty()) {
            return false;
        }
        drop->acceptProposedAction();
        if (paths.size() > 1) {
            QTimer::singleShot(0, this, [this] { several_(); });
        } else {
            // The path is captured by value, as paths is gone when the timer fires. With this as
            // context, the call is dropped if the object is destroyed first.
            QTimer::singleShot(0, this, [this, path = paths.front()] { handler_(path); });
        }
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
