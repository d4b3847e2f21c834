#pragma once

#include <QString>
#include <optional>
#include <string>

#include "analysis/analysis_run.h"
#include "cli/command_line.h"

// The zero-padded spectrum's CSV that --zero-pad M and --zero-pad-csv FILE ask for, written with
// the analysis's other outputs.
namespace ZeroPadOutput {

struct Csv {
    std::string origin;  // the argument it is written for, as messages name it
    QString target;      // the file as given, or "-" for standard output
    std::string text;

    bool toStandardOutput() const { return target == QLatin1String("-"); }
};

// The CSV of the run's samples padded as the arguments say; nothing when they ask for none.
std::optional<Csv> csvOf(const CommandLine::Arguments& arguments, const Analysis::AnalysisResult& run);

}  // namespace ZeroPadOutput
