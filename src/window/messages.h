#pragma once

#include <QString>
#include <filesystem>

#include "plot/draw.h"
#include "numbers/either_form.h"
#include "numbers/number_text.h"
#include "results/result_file.h"

// The texts of the window's message boxes.
namespace Messages {

inline const QString kTitle = QStringLiteral("Karvex");

QString aboutText();

// A box that does not hold a number: which box, what it holds (cut short) and why it is not taken.
QString fieldProblem(const QString& field, const QString& text, NumberText::ParseError error);
QString tableFull();
QString writeFailure(const ResultFile::WriteFailure& failure);
// Files other than the result file: "The values could not be written to /path: reason." for
// what = "The values", and "The signal could not be read from /path: reason."
QString couldNotWrite(const QString& what, const FileWriter::WriteFailure& failure);
QString couldNotRead(const QString& what, const QString& path, const QString& reason);
QString plotProblem(Draw::PlotOutcome outcome);
// Ctrl+S with an empty table, a drop of several files, a signal file read in the other decimal form.
QString noTermsToSave();
QString severalFilesDropped();
QString readInOtherForm(const QString& path, const NumberText::NumberSettings& used);

// The result file outside the program's folder, which cannot be written: the tooltip of Label7
// (programFolder empty when the file stays in the program's folder), the one notice of a session,
// and a failure there.
QString resultFileTip(const std::filesystem::path& file, const QString& programFolder);
QString fallbackNotice(const std::filesystem::path& file, const QString& programFolder);
QString fallbackWriteFailure(const ResultFile::WriteFailure& failure, const QString& programFolder);

}  // namespace Messages
