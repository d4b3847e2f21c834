/*
 * Builds the sentences shown to the user about files: failed reads and writes, signals read in an
 * unexpected form, and results that went to another folder. Nothing is displayed here; each
 * function returns finished text. Two private helpers give paths and the reason about the
 * program's folder the same wording throughout.
 */
#include "window/files/file_messages.h"

#include <QDir>
#include <QStringList>

namespace Messages {
namespace {

QString shownPath(const std::filesystem::path& path)
{
    return QDir::toNativeSeparators(QString::fromStdU16String(path.u16string()));
}

// Begins in lower case and has no full stop, so that it can stand inside a sentence; callers that
// open with it raise the first letter.
QString unwritableFolder(const QString& programFolder)
{
    return QStringLiteral("the program's folder %1 cannot be written").arg(QDir::toNativeSeparators(programFolder));
}

}  // namespace

QString writeFailure(const ResultFile::WriteFailure& failure)
{
    return couldNotWrite(QStringLiteral("The results"), failure);
}

QString couldNotWrite(const QString& what, const FileWriter::WriteFailure& failure)
{
    // The three texts are filled in by one arg call, so a "%2" inside a path is not mistaken for a
    // place marker.
    return QStringLiteral("%1 could not be written to %2: %3.")
        .arg(what, shownPath(failure.path), QString::fromStdString(failure.reason));
}

QString couldNotRead(const QString& what, const QString& path, const QString& reason)
{
    QString text = QStringLiteral("%1 could not be read from %2: %3").arg(what, QDir::toNativeSeparators(path), reason);
    if (!text.endsWith(u'.')) {
        text += u'.';
    }
    return text;
}

QString readInOtherForm(const QString& path, const NumberText::NumberSettings& used)
{
    return QStringLiteral("The signal in %1 was %2: its numbers are not written in this desktop's regional "
                          "settings.")
        .arg(QDir::toNativeSeparators(path), QString::fromStdString(NumberText::otherFormNote(used)));
}

QString readAsHandedIn(const QString& path, const std::vector<std::string>& handedInNotes, bool otherForm,
                       const NumberText::NumberSettings& used)
{
    // otherForm is not consulted here, so a caller without notes should call only when the other
    // form was used.
    if (handedInNotes.empty()) {
        return readInOtherForm(path, used);
    }
    QStringList notes;
    for (const std::string& note : handedInNotes) notes << QString::fromStdString(note);
    const QString text = QStringLiteral("The signal in %1 was read from a result file with %2")
                             .arg(QDir::toNativeSeparators(path), notes.join(QStringLiteral(", ")));
    // The sentence is still open at this point: a single note "LF line endings" ends it as "with
    // LF line endings.", and the other form adds a further clause.
    if (!otherForm) {
        return text + u'.';
    }
    return text + QStringLiteral(", %1: its numbers are not written in this desktop's regional settings.")
                      .arg(QString::fromStdString(NumberText::otherFormNote(used)));
}

QString resultFileTip(const std::filesystem::path& file, const QString& programFolder)
{
    const QString tip = QStringLiteral("The results are written to %1").arg(shownPath(file));
    // The short form has no full stop; the longer one, which gives the reason, ends with one.
    return programFolder.isEmpty() ? tip : tip + QStringLiteral(", because ") + unwritableFolder(programFolder) + '.';
}

QString fallbackNotice(const std::filesystem::path& file, const QString& programFolder)
{
    QString why = unwritableFolder(programFolder);
    // The text starts with a fixed word, so why[0] exists even for an empty folder name.
    why[0] = why[0].toUpper();
    return QStringLiteral("%1, so the results were written to %2 instead.").arg(why, shownPath(file));
}

QString fallbackWriteFailure(const ResultFile::WriteFailure& failure, const QString& programFolder)
{
    QString why = unwritableFolder(programFolder);
    why[0] = why[0].toUpper();
    return QStringLiteral("%1, and the results could not be written to %2 either: %3.")
        .arg(why, shownPath(failure.path), QString::fromStdString(failure.reason));
}

}  // namespace Messages
