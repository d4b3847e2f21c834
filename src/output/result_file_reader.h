#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "numbers/expected.h"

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

std::string describe(const ReadError& error);

}  // namespace ResultFileReader
