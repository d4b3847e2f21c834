#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_run.h"
#include "core/expected.h"
#include "numbers/number_text.h"

// Checks a result file against a fresh run of its own header: the equation read back into terms,
// N and fs as written, through the same flow that wrote the file.
namespace ResultCheck {

struct LineDifference {
    int line = 0;              // 1-based
    std::string fileText;      // what the file has; empty where the file has no such line
    std::string expectedText;  // what the run gives; empty where the run has no such line
    bool inFile = true;
    bool expected = true;
};

struct CheckError {
    int line = 0;  // 1-based; 0 for the file as a whole
    std::string reason;
};

// Every line that differs, in file order; none for an identical file. The file is read as a handed-in
// file is (LF line endings, a byte order mark, the other decimal form: see Grading). A file that is
// not a result file, or whose header does not give a run, is an error naming the line.
Expected<std::vector<LineDifference>, CheckError> checkResultFile(std::string_view bytes,
                                                                   const NumberText::NumberSettings& settings);

// The header line of the input that a refused run names: 1 the equation, 2 fs, 3 N.
int lineOf(Analysis::AnalysisError::Input input);

// "Line 3: ..." or the reason alone for the file as a whole.
std::string describe(const CheckError& error);

}  // namespace ResultCheck
