#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_writer.h"
#include "numbers/either_form.h"
#include "numbers/number_text.h"
#include "results/result_file.h"

// The texts of the messages about files, shared by the window and its plot.
namespace Messages {

QString writeFailure(const ResultFile::WriteFailure& failure);
// Files other than the result file: "The values could not be written to /path: reason." for
// what = "The values", and "The signal could not be read from /path: reason."
QString couldNotWrite(const QString& what, const FileWriter::WriteFailure& failure);
QString couldNotRead(const QString& what, const QString& path, const QString& reason);
// A signal file read in the other decimal form.
QString readInOtherForm(const QString& path, const NumberText::NumberSettings& used);
// A signal file read from a result file as handed in ("LF line endings", ...), perhaps in the other
// decimal form too; without handed-in notes, readInOtherForm's text.
QString readAsHandedIn(const QString& path, const std::vector<std::string>& handedInNotes, bool otherForm,
                       const NumberText::NumberSettings& used);

// The result file outside the program's folder, which cannot be written: the tooltip of Label7
// (programFolder empty when the file stays in the program's folder), the one notice of a session,
// and a failure there.
QString resultFileTip(const std::filesystem::path& file, const QString& programFolder);
QString fallbackNotice(const std::filesystem::path& file, const QString& programFolder);
QString fallbackWriteFailure(const ResultFile::WriteFailure& failure, const QString& programFolder);

}  // namespace Messages
