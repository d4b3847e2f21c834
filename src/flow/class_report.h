#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "flow/result_check.h"
#include "flow/student_grading.h"

// The texts of a class check: one verdict line a student, the closing count, the lines that
// differ, and the class table as CSV.
namespace ClassReport {

// "anna: differs (LF line endings): 1 of 1202 values (first: line 9, x[3] is 2.36, expected
// 2.63)". Control characters (a newline in a file name) are written as \n, \t or \xNN, so that
// every student takes one line.
std::string verdictLine(const StudentGrading::Student& student);

// A path for a line of text: control characters (DEL among them) written as \n, \t or \xNN.
std::string shownPath(std::string_view path);

// "32 students: 20 identical, 3 differ, 4 other signal, 2 unreadable, 3 missing" (verdicts that no
// student has are left out).
std::string closingCount(const std::vector<StudentGrading::Student>& students);

// "line 9: the file has \"x[3] = 2.36\", expected \"x[3] = 2.63\"", as the check of one file
// lists it.
std::string differenceText(const ResultCheck::LineDifference& difference);

// Every line that differs of the student's files kept with their lines, each as "  FILE line 9: the
// file has ...", control characters shown as in verdictLine.
std::vector<std::string> differenceLines(const StudentGrading::Student& student);

// RFC 4180, UTF-8 after a byte order mark (for the spreadsheet programs that need one to read
// UTF-8), CR LF: a header row (student, verdict, notes, file(s), equation, N, fs, values compared,
// values differing, largest difference, first difference, x[n] differing, F[k] differing), then a
// row a student. Names are written exactly as the file system has them; other fields without
// blanks at their ends. "first difference" holds the first value that differs, what differs from
// the assignment, or why the student is unreadable or missing; the counts and the largest difference
// are only there for identical and differs.
std::string csvText(const std::vector<StudentGrading::Student>& students);

// One CSV field, quoted where RFC 4180 asks (a comma, a quote, CR or LF in it).
std::string csvField(std::string_view text);

}  // namespace ClassReport
