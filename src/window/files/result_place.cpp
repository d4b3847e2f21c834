/*
 * Picks the folder for the result file anew on each use, so the label's tooltip, the folder given
 * to file dialogs and the write itself follow the folders' present state. Everything goes through
 * choose(), which passes the three folders to ResultLocation and refreshes the tooltip as a side
 * effect; setFolders and showOn call it for that effect alone.
 */
#include "window/files/result_place.h"

#include <QDir>
#include <QLabel>
#include <QStandardPaths>

#include "locale/file_path.h"
#include "results/result_file.h"
#include "window/files/file_messages.h"

ResultPlace::Folders ResultPlace::desktopFolders(const QString& programDirectory)
{
    return {programDirectory, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()};
}

void ResultPlace::setFolders(Folders folders)
{
    folders_ = std::move(folders);
    choose();
}

void ResultPlace::showOn(QLabel* label)
{
    label_ = label;
    choose();
}

void ResultPlace::write(std::string_view bytes, QStringList& notes)
{
    const ResultLocation::Choice choice = choose();
    const auto written = ResultFile::writeResultFile(choice.directory, bytes);
    if (!written) {
        notes << (choice.isFallback() ? Messages::fallbackWriteFailure(written.error(), folders_.program)
                                      : Messages::writeFailure(written.error()));
        return;
    }
    // Reached only after a successful write, so a failed fallback write leaves the notice for the
    // next one that succeeds. The flag outlives setFolders: new folders do not bring a second
    // notice.
    if (choice.isFallback() && !fallbackAnnounced_) {
        fallbackAnnounced_ = true;
        notes << Messages::fallbackNotice(written->path, folders_.program);
    }
}

QString ResultPlace::directory()
{
    return QString::fromStdU16String(choose().directory.u16string());
}

ResultLocation::Choice ResultPlace::choose()
{
    const ResultLocation::Choice choice = ResultLocation::chooseDirectory(
        {Locale::filePath(folders_.program), Locale::filePath(folders_.documents), Locale::filePath(folders_.home)});
    if (label_) {
        label_->setToolTip(Messages::resultFileTip(choice.directory / ResultFile::kFileName,
                                                   choice.isFallback() ? folders_.program : QString()));
    }
    return choice;
}
