/*
 * Grades a whole class in two calls: placesOf joins roster names, handed-in entries and variants
 * into one sorted list of places, and gradeClass grades them in that order and then adds the notes
 * that need a view of all students. The places point to the entries in found and to the variants'
 * assignments, so both must stay alive and unmoved until gradeClass is done. Names are compared
 * through Roster::matchOf against a list of folded names, and its result is an index into that
 * list or negative for no match.
 */
#include "flow/class_grading.h"

#include <algorithm>
#include <map>

namespace ClassGrading {
namespace {

using StudentGrading::Student;

// The index found in folded is used on variants, so both lists must have the same length and
// order. Gives null when no variant has the name.
const Grading::Assignment* variantOf(const std::vector<Variant>& variants, const std::vector<std::string>& folded,
                                     std::string_view name)
{
    const int at = Roster::matchOf(folded, name);
    return at < 0 ? nullptr : &variants[static_cast<std::size_t>(at)].assignment;
}

// Whether this student's differing lines are kept: for nobody when differences is empty, for
// everybody when it is exactly "all", else for the one it names. That name may be the place's own
// or the one an entry was handed in under.
bool keeps(const std::string& differences, const std::string& name, const std::vector<const ClassWalk::Student*>& entries)
{
    if (differences.empty()) return false;
    if (differences == "all") return true;
    const std::vector<std::string> wanted{Roster::folded(differences)};
    if (Roster::matchOf(wanted, name) == 0) return true;
    return std::any_of(entries.begin(), entries.end(),
                       [&](const ClassWalk::Student* entry) { return Roster::matchOf(wanted, entry->name) == 0; });
}

// "same file as Ben": files alike byte for byte in two students' hands, unless both are the
// program's own output of one assignment.
void noteCopies(std::vector<Student>& students)
{
    struct Holder {
        std::size_t student;
        bool programOutput;
    };
    std::map<std::uint64_t, std::vector<Holder>> byFingerprint;
    for (std::size_t s = 0; s < students.size(); ++s) {
        for (const StudentGrading::GradedFile& file : students[s].files) {
            // A fingerprint of 0 is left out, or all files that have it would count as alike.
            if (file.grade.fingerprint != 0) byFingerprint[file.grade.fingerprint].push_back({s, file.grade.programOutput});
        }
    }
    // Names are gathered for each student first, so that several shared files still make a single
    // note.
    std::vector<std::vector<std::string>> alike(students.size());
    for (const auto& [fingerprint, holders] : byFingerprint) {
        for (const Holder& a : holders) {
            for (const Holder& b : holders) {
                // Each pair is met from both sides, so both students get the note; a student's own
                // duplicates are passed over.
                if (a.student == b.student) continue;
                const bool shared = a.programOutput && b.programOutput &&
                                    students[a.student].assignmentSignal == students[b.student].assignmentSignal;
                std::vector<std::string>& names = alike[a.student];
                const std::string& other = students[b.student].name;
                if (!shared && std::find(names.begin(), names.end(), other) == names.end()) names.push_back(other);
            }
        }
    }
    for (std::size_t s = 0; s < students.size(); ++s) {
        if (alike[s].empty()) continue;
        constexpr std::size_t kNamed = 3;  // a file a whole class shares names a few of them
        std::string note = "same file as ";
        for (std::size_t i = 0; i < std::min(kNamed, alike[s].size()); ++i) note += (i == 0 ? "" : ", ") + alike[s][i];
        // With five others the note reads "same file as", three names, "and 2 others".
        if (alike[s].size() > kNamed) note += " and " + std::to_string(alike[s].size() - kNamed) + " others";
        students[s].grade.notes.push_back(std::move(note));
    }
}

// "matches the assignment of Ben" for a file of another signal that is another student's variant.
void noteOthersVariants(std::vector<Student>& students, const std::vector<Variant>& variants)
{
    std::map<std::string, std::vector<std::string>> bySignal;
    // A list for each signal, since several students may have been given the same variant.
    for (const Variant& variant : variants) bySignal[Grading::signalOf(variant.assignment)].push_back(variant.name);
    for (Student& student : students) {
        if (student.grade.verdict != Grading::Verdict::otherSignal) continue;
        const auto found = bySignal.find(student.grade.signal);
        if (found == bySignal.end()) continue;
        for (const std::string& name : found->second) {
            // The student's own variant is no news, so the search goes on to the next name; the
            // first other one is enough.
            if (Roster::folded(name) != Roster::folded(student.name)) {
                student.grade.notes.push_back("matches the assignment of " + name);
                break;
            }
        }
    }
}

// Without an assignment, the signal most of the class analysed, and a note on the others.
std::size_t noteOtherSignals(std::vector<Student>& students)
{
    std::map<std::string, std::size_t> counts;
    for (const Student& student : students) {
        if (!student.grade.signal.empty()) ++counts[student.grade.signal];
    }
    if (counts.size() < 2) return counts.size();
    // In a tie the signal that comes first in the map's string order counts as the most common, so
    // the result does not depend on the order of the students.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    for (Student& student : students) {
        if (!student.grade.signal.empty() && student.grade.signal != most->first) {
            student.grade.notes.push_back("another signal than most of the class");
        }
    }
    return counts.size();
}

}  // namespace

Expected<std::vector<Place>, PlaceError> placesOf(const std::vector<ClassWalk::Student>& found, const Setup& setup)
{
    using Result = Expected<std::vector<Place>, PlaceError>;
    std::vector<Place> places;
    std::vector<std::string> folded;
    if (setup.roster) {
        for (const Roster::Name& name : *setup.roster) {
            // Roster names get their places before any entry is looked at, so a student who handed
            // in nothing still appears.
            places.push_back({name.name, {}, true});
            folded.push_back(Roster::folded(name.name));
        }
    }
    for (const ClassWalk::Student& entry : found) {
        // folded holds roster names only, so its indexes fit the front of places. Without a roster
        // it is empty, and each entry gets a place of its own.
        const int at = Roster::matchOf(folded, entry.name);
        if (at >= 0) {
            places[static_cast<std::size_t>(at)].entries.push_back(&entry);
        } else {
            // Without a roster everyone counts as being on it, which keeps the "not on the roster"
            // note for real outsiders.
            places.push_back({entry.name, {&entry}, !setup.roster});
        }
    }
    if (setup.variants) {
        std::vector<std::string> variantNames;
        for (const Variant& variant : *setup.variants) variantNames.push_back(Roster::folded(variant.name));
        for (Place& place : places) {
            place.variant = variantOf(*setup.variants, variantNames, place.name);
            // A missing assignment stops the run only for someone on the roster; an outsider is
            // graded without one and gets a note in gradeClass.
            if (!place.variant && place.onRoster) return Result::failure({PlaceError::Of::variants, "no assignment for " + place.name + "."});
        }
    }
    bool anyKept = false;
    for (Place& place : places) {
        place.keepLines = keeps(setup.differences, place.name, place.entries);
        anyKept = anyKept || place.keepLines;
    }
    // A name that fits nobody is refused here instead of quietly keeping no lines.
    if (!setup.differences.empty() && !anyKept) {
        return Result::failure({PlaceError::Of::differences, "it names no student of the class."});
    }
    // Sorted last, because the matching above finds places by their position in the roster. Places
    // that compare equal keep their order.
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return ClassWalk::studentOrder(a.name, b.name); });
    return places;
}

Graded gradeClass(const std::vector<Place>& places, Grading::Grader& grader, const Setup& setup)
{
    Graded graded;
    const Grading::Assignment* shared = grader.options().assignment ? &*grader.options().assignment : nullptr;
    for (const Place& place : places) {
        if (place.entries.empty()) {
            graded.students.push_back(StudentGrading::nothingHandedIn(place.name));
            continue;
        }
        // With variants, a student who has none gets null here and not the shared assignment.
        const Grading::Assignment* assignment = setup.variants ? place.variant : shared;
        Student student = StudentGrading::gradeStudent(place.name, place.entries, grader, assignment, place.keepLines);
        if (!place.onRoster) student.grade.notes.push_back("not on the roster");
        if (setup.variants && !place.variant) student.grade.notes.push_back("no assignment of their own");
        graded.students.push_back(std::move(student));
    }
    // These notes compare students with each other, so they wait until all are graded.
    if (setup.variants) noteOthersVariants(graded.students, *setup.variants);
    // Only a class without any assignment is measured against its own majority; otherwise
    // distinctSignals keeps its initial value.
    if (!setup.variants && !shared) graded.distinctSignals = noteOtherSignals(graded.students);
    noteCopies(graded.students);
    return graded;
}

}  // namespace ClassGrading
