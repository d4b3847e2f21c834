/*
 * Turns a file request into Qt's open or save dialog.
 */
#include "window/files/file_dialogs.h"

#include <QDir>
#include <QFileDialog>

QString askForFileName(QWidget* parent, const FileRequest& request)
{
    // Qt expects several filters in one string, parted by ";;".
    const QString filter = request.filters.join(QStringLiteral(";;"));
    if (request.kind == FileRequest::Kind::open) {
        return QFileDialog::getOpenFileName(parent, request.title, request.directory, filter);
    }
    const QString start = QDir(request.directory).filePath(request.suggestedName);
    return QFileDialog::getSaveFileName(parent, request.title, start, filter);
}
