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

QString plotProblem(Draw::PlotOutcome outcome);
// A drop of several files.
QString severalFilesDropped();

}  // namespace Messages
