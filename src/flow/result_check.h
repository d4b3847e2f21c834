#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// Every line that differs, in file order; none for an identical file. A file that does not have
// the layout, or whose header does not give a run, is an error naming the line.
Expected<std::vector<LineDifference>, CheckError> checkResultFile(std::string_view bytes,
                                                                   const NumberText::NumberSettings& settings);

// "Line 3: ..." or the reason alone for the file as a whole.
std::string describe(const CheckError& error);

}  // namespace ResultCheck
