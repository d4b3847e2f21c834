#pragma once

#include <QString>

#include "output/draw.h"
#include "numbers/number_text.h"
#include "output/result_file.h"

// The texts of the window's message boxes.
namespace Messages {

inline const QString kTitle = QStringLiteral("Karvex");

QString aboutText();

// A box that does not hold a number: which box, what it holds and why it is not taken.
QString fieldProblem(const QString& field, const QString& text, NumberText::ParseError error);
QString tableFull();
QString writeFailure(const ResultFile::WriteFailure& failure);
QString plotProblem(Draw::PlotOutcome outcome);

}  // namespace Messages
