#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <string_view>

#include "files/result_location.h"

class QLabel;

// Where the window writes its result file, and what the user is told about it: Label7's tooltip
// names the file, and the first file of a session that has to go to a fallback folder says once
// where it went and why.
class ResultPlace {
public:
    struct Folders {
        QString program;
        QString documents;  // empty: no fallback there
        QString home;       // empty: no fallback there
    };
    // The program's folder, then the desktop's documents folder and the home folder.
    static Folders desktopFolders(const QString& programDirectory);

    explicit ResultPlace(Folders folders) : folders_(std::move(folders)) {}

    void setFolders(Folders folders);
    // From now on label's tooltip gives the full path of the result file.
    void showOn(QLabel* label);
    // Writes the result file; adds to notes a failure, or where the file went when it is the first
    // of the session in a fallback folder.
    void write(std::string_view bytes, QStringList& notes);
    // The folder the result file goes to now; file dialogs open there.
    QString directory();

private:
    ResultLocation::Choice choose();

    Folders folders_;
    QPointer<QLabel> label_;
    bool fallbackAnnounced_ = false;
};
