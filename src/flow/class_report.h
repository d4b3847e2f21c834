#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "flow/grading.h"

// The texts of a class check: one verdict line a file, the closing count, and the class table as
// CSV.
namespace ClassReport {

struct Row {
    std::string file;  // the path as the command shows it, in the bytes of the file system
    Grading::Grade grade;
};

// "s02/ txtDFT.txt: differs (LF line endings): 1 of 1202 values (first: line 9, x[3] is 2.36,
// expected 2.63)". Control characters in the path (a newline in a file name) are written as \n,
// \t or \xNN, so that every file takes one line.
std::string verdictLine(const Row& row);

// A path for a line of text: control characters written as \n, \t or \xNN.
std::string shownPath(std::string_view path);

// "30 files: 27 identical, 2 differ, 1 unreadable" (verdicts that no file has are left out), and
// "; 1 folder skipped" when folders could not be opened.
std::string closingCount(const std::vector<Row>& rows, std::size_t skippedFolders);

// RFC 4180, UTF-8, CR LF: a header row (file, verdict, notes, equation, N, fs, values compared,
// values differing, largest difference, first difference), then a row a file. File names are
// written exactly as the file system has them. "first difference" holds the detail of the verdict
// line: the first value that differs, what differs from the assignment, or why a file is
// unreadable.
std::string csvText(const std::vector<Row>& rows);

// One CSV field, quoted where RFC 4180 asks (a comma, a quote, CR or LF in it).
std::string csvField(std::string_view text);

}  // namespace ClassReport
