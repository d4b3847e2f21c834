#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// What the window asks of a file dialog. Tests answer it through frmMain's file-name hook instead.
struct FileRequest {
    enum class Kind { save, open };
    Kind kind = Kind::save;
    QString title;
    QString directory;      // where the dialog opens
    QString suggestedName;  // for a save: the name it proposes
    QStringList filters;    // e.g. "PNG image (*.png)"
};

// The chosen file's full path, or an empty string when the user cancelled.
using FileNameHook = std::function<QString(const FileRequest& request)>;

// Qt's file dialog; a save asks before replacing a file.
QString askForFileName(QWidget* parent, const FileRequest& request);
