#pragma once

#include <QString>
#include <filesystem>

#include "plot/draw.h"
#include "numbers/either_form.h"
#include "numbers/number_text.h"
#include "results/result_file.h"
#include "window/files/file_messages.h"

// The texts of the window's message boxes (those about files in file_messages.h).
namespace Messages {

inline const QString kTitle = QStringLiteral("Karvex");

QString aboutText();

// A box that does not hold a number: which box, what it holds (cut short) and why it is not taken.
QString fieldProblem(const QString& field, const QString& text, NumberText::ParseError error);
QString tableFull();
QString plotProblem(Draw::PlotOutcome outcome);
// Ctrl+S with an empty table, a drop of several files.
QString noTermsToSave();
QString severalFilesDropped();

}  // namespace Messages
