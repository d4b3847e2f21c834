/*
 * Words the failures to read or write a file, showing paths with the platform's separators.
 */
#include "window/file_messages.h"

#include <QDir>

namespace Messages {

QString couldNotWrite(const QString& what, const FileWriter::WriteFailure& failure)
{
    const QString path = QDir::toNativeSeparators(QString::fromStdU16String(failure.path.u16string()));
    return QStringLiteral("%1 could not be written to %2: %3.").arg(what, path, QString::fromStdString(failure.reason));
}

QString couldNotRead(const QString& what, const QString& path, const QString& reason)
{
    QString text = QStringLiteral("%1 could not be read from %2: %3").arg(what, QDir::toNativeSeparators(path), reason);
    // The reason may already end in a full stop, and a second one is not added.
    if (!text.endsWith(u'.')) {
        text += u'.';
    }
    return text;
}

}  // namespace Messages
