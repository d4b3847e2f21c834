#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"
#include "numbers/number_text.h"
#include "signal/terms.h"

// Reads a result file's layout back: the three header lines and every line after them.
namespace ResultFileReader {

struct ReadResult {
    std::string equation;           // after "Equation : "
    std::string samplingFrequency;  // after "sampling Frequency: "
    std::string noOfSample;         // after "No of sample : "
    std::vector<std::string> lines; // every line of the file without its CR LF, header included
};

struct ReadError {
    int line = 0;  // 1-based; 0 for the file as a whole
    std::string reason;
};

// Refuses a file that does not start with the three header lines, a line not ended by CR LF, and
// text that is not UTF-8.
Expected<ReadResult, ReadError> readResultFile(std::string_view bytes);

// The file and its equation read back into terms (the error of an equation that does not read is
// line 1's).
struct ResultSignal {
    ReadResult file;
    Terms::TermList terms;
};
Expected<ResultSignal, ReadError> readResultSignal(std::string_view bytes, const NumberText::NumberSettings& settings);

// "Line 4: ..." or the reason alone for the file as a whole, ended by a full stop.
std::string describe(const ReadError& error);

}  // namespace ResultFileReader
