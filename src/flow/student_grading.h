#pragma once

#include <string>
#include <vector>

#include "files/class_walk.h"
#include "flow/grading.h"

// One verdict a student: every result file among what they handed in is graded, and the best of
// them (identical, within the tolerance, differs, other signal, unreadable) stands for the student,
// the note naming the others. Files that are no result file are named when there is none.
namespace StudentGrading {

struct GradedFile {
    std::string relative;  // within the student's folder, for notes
    std::string shown;     // relative to the folder given, for the report
    Grading::Grade grade;
};

struct Student {
    std::string name;               // the roster's spelling, or the entry's name
    std::vector<std::string> handedIn;  // the names of the folders or files that are theirs
    Grading::Grade grade;           // the student's verdict, notes and detail
    std::vector<GradedFile> files;  // every result file, the best first
    std::string assignmentSignal;   // the signal graded against (Grading::signalOf), or empty
};

// What one student handed in (one or more entries that are theirs), each file read and graded
// against assignment (or none). The lines that differ are kept only where keepLines says so.
Student gradeStudent(std::string name, const std::vector<const ClassWalk::Student*>& entries,
                     Grading::Grader& grader, const Grading::Assignment* assignment, bool keepLines);

// A student on the roster for whom nothing is there: "missing: nothing handed in".
Student nothingHandedIn(std::string name);

// The parts with separator between them: "LF line endings, within 0.01".
std::string joined(const std::vector<std::string>& parts, const char* separator);

// A name in a list of names: as it is, or in quotes when blanks at its ends, a comma or a quote
// would make the list hard to read (" txtDFT.txt").
std::string listedName(const std::string& name);

}  // namespace StudentGrading
