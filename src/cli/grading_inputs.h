#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "core/expected.h"
#include "flow/class_grading.h"
#include "flow/grading.h"
#include "flow/roster.h"
#include "numbers/number_text.h"

// The files a class check and the making of assignments read besides the students' work: the
// assignment, the roster, the students' own assignments, each refused with one line naming it.
namespace GradingInputs {

struct Refusal {
    std::string message;
};

template <class T>
using Checked = Expected<T, Refusal>;

// "--report \"class.csv\"".
std::string origin(const char* option, const QString& value);

// --assignment FILE: a terms file or a result file, which must give N and fs (else neither would be
// checked).
Checked<std::optional<Grading::Assignment>> readAssignment(const CommandLine::Arguments& arguments,
                                                           const NumberText::NumberSettings& settings);

// --roster FILE: a CSV (its first column) when its name ends in ".csv", else one name a line.
Checked<std::optional<std::vector<Roster::Name>>> readRoster(const CommandLine::Arguments& arguments);

// --assignments FOLDER: every FOLDER/<student>.terms, each giving N and fs.
Checked<std::optional<std::vector<ClassGrading::Variant>>> readVariants(const CommandLine::Arguments& arguments,
                                                                          const NumberText::NumberSettings& settings);

// --seed S: a whole number from 0 to 2^64 - 1; 0 when not given.
Checked<std::uint64_t> readSeed(const CommandLine::Arguments& arguments);

}  // namespace GradingInputs
