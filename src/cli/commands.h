#pragma once

#include <ostream>
#include <string>

#include "cli/command_line.h"
#include "numbers/number_text.h"

// The tool's two uses. Each returns the exit status and writes one line to err when it refuses; a
// note on how an input was read goes to err too.
namespace Commands {

inline constexpr int kDone = 0;
inline constexpr int kDiffers = 1;
inline constexpr int kRefused = 2;

// One analysis: the listing on out, " txtDFT.txt" in --out, the CSV where --csv says.
int analyse(const CommandLine::Arguments& arguments, const NumberText::NumberSettings& settings,
            std::ostream& out, std::ostream& err);

// --check FILE: "identical", or the lines that differ. --check with several files or folders: a
// verdict line a file and the closing count. --report, --assignment and --tolerance with either.
int check(const CommandLine::Arguments& arguments, const NumberText::NumberSettings& settings, std::ostream& out,
          std::ostream& err);

// --make-assignments TEMPLATE --roster FILE --out FOLDER [--seed S]: a terms file a student.
int makeAssignments(const CommandLine::Arguments& arguments, std::ostream& out, std::ostream& err);

// The start of every line on err.
inline constexpr const char* kProgram = "karvex-fourier-cli";

// A refused command: its one line on err, and its exit status.
inline int refuse(std::ostream& err, const std::string& message)
{
    err << kProgram << ": " << message << '\n';
    return kRefused;
}

}  // namespace Commands
