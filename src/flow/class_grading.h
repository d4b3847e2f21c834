#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/expected.h"
#include "files/class_walk.h"
#include "flow/grading.h"
#include "flow/roster.h"
#include "flow/student_grading.h"

// A class graded: the students found matched to the roster (if any) and to their own assignments
// (if any), a verdict each, and what only the class as a whole shows: files handed in by two
// students alike, a file of another student's assignment, signals that differ from most of the
// class's where nothing was set.
namespace ClassGrading {

// A student's own assignment, named as the roster names the student.
struct Variant {
    std::string name;
    Grading::Assignment assignment;
};

struct Setup {
    const std::vector<Roster::Name>* roster = nullptr;  // none: every entry found is a student
    const std::vector<Variant>* variants = nullptr;     // none: one assignment for all, or none at all
    std::string differences;                            // keep the lines that differ: a student's name, or "all"
};

// A student to grade: their name, the entries that are theirs and their assignment.
struct Place {
    std::string name;
    std::vector<const ClassWalk::Student*> entries;
    bool onRoster = true;
    const Grading::Assignment* variant = nullptr;
    bool keepLines = false;
};

struct PlaceError {
    enum class Of { variants, differences };
    Of of = Of::variants;
    std::string reason;  // ended by a full stop
};

// The students in the order of their names (ClassWalk::studentOrder). Refuses a student named on
// the roster (or, without one, found) who has no variant among variants ("no assignment for Anna
// Berg."), and a name to list the differences of that names no student.
Expected<std::vector<Place>, PlaceError> placesOf(const std::vector<ClassWalk::Student>& found, const Setup& setup);

struct Graded {
    std::vector<StudentGrading::Student> students;
    // Without an assignment: how many signals the students' files hold (more than one is worth a
    // word to the teacher).
    std::size_t distinctSignals = 0;
};

// Every student graded against their variant, else the grader's own assignment, else their files'
// own headers; then the notes of the class as a whole.
Graded gradeClass(const std::vector<Place>& places, Grading::Grader& grader, const Setup& setup);

}  // namespace ClassGrading
