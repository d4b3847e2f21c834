/*
 * Grades what a student handed in and boils it down to one verdict. gradeStudent() passes each
 * file of each entry to lookAt(), which gives a grade or nothing; graded files go into
 * student.files, the names of the others into found. Only when all entries are gathered does
 * settle() sort the files and choose the verdict, since it needs the whole set to tell the best
 * file from the rest and missing from unreadable.
 */
#include "flow/student_grading.h"

#include <algorithm>

#include "files/file_reader.h"
#include "results/result_file_reader.h"

namespace StudentGrading {
namespace {

// A file of a student's, read: a result file's grade, or what else it is.
struct Looked {
    std::optional<Grading::Grade> grade;
    bool empty = false;
};

Grading::Grade unreadableFile(const std::string& reason) { return Grading::Grader::unreadable("cannot be read: " + reason); }

Looked lookAt(const ClassWalk::FoundFile& file, Grading::Grader& grader, const Grading::Assignment* assignment)
{
    const auto bytes = FileReader::readFile(file.path);
    if (bytes) {
        if (bytes->empty()) return {std::nullopt, true};
        // No grade and not empty: the caller lists the file by name only.
        if (!ResultFileReader::startsAsResultFile(*bytes)) return {};
        Grading::Grade grade = grader.grade(*bytes, assignment);
        grade.fingerprint = Grading::fingerprintOf(*bytes);
        return {std::move(grade)};
    }
    using FileReader::Refusal;
    switch (bytes.error().refusal) {
    case Refusal::cannotOpen:
    // What the file holds is unknown here, yet it gets a grade, so the student counts as
    // unreadable rather than missing if nothing better is found.
    case Refusal::readFailed: return {unreadableFile(bytes.error().reason)};
    case Refusal::tooLarge: {
        // A file too large to grade is unreadable when it starts as a result file.
        const auto start = FileReader::readStart(file.path, 64);
        if (start && ResultFileReader::startsAsResultFile(*start)) return {unreadableFile(bytes.error().reason)};
        return {};
    }
    case Refusal::folder:
    case Refusal::notRegular: break;
    }
    return {};
}

// What a student without a result file handed in: "no result file (found report.docx, plot.png)".
std::string missingDetail(const std::vector<std::string>& found)
{
    if (found.empty()) return "the folder is empty";
    return "no result file (found " + joined(found, ", ") + ")";
}

// "2 result files; also \"txtDFT (1).txt\": differs".
std::string othersNote(const std::vector<GradedFile>& files)
{
    std::vector<std::string> others;
    // Starts at 1 because settle() has sorted the files and file 0 already gives the student's
    // grade.
    for (std::size_t i = 1; i < files.size(); ++i) {
        others.push_back("\"" + files[i].relative + "\": " + Grading::verdictWord(files[i].grade.verdict));
    }
    return std::to_string(files.size()) + " result files; also " + joined(others, ", ");
}

// The student's verdict: their best file's, or unreadable for a folder that could not be opened, or
// missing.
void settle(Student& student, const std::vector<std::string>& found, const std::vector<std::string>& unopened,
            bool ownFolderUnopened)
{
    // The lowest rank is the best. Being stable, the sort keeps files of equal rank in the order
    // they were found, so the first of them stands for the student.
    std::stable_sort(student.files.begin(), student.files.end(), [](const GradedFile& a, const GradedFile& b) {
        return Grading::rank(a.grade) < Grading::rank(b.grade);
    });
    // A graded file does not count when one of the student's own folders stayed shut: with an
    // identical file in one entry and the other entry unopened, the verdict is unreadable. An
    // unopened folder further down only adds a note.
    if (!student.files.empty() && !ownFolderUnopened) {
        student.grade = student.files.front().grade;
        // Swapping with an empty vector gives the memory back, which clear() need not do. This is
        // the student's copy; the lines in student.files stay.
        std::vector<ResultCheck::LineDifference>().swap(student.grade.lines);
        if (student.files.size() > 1) student.grade.notes.push_back(othersNote(student.files));
        for (const std::string& folder : unopened) student.grade.notes.push_back("also " + folder);
    } else if (!unopened.empty()) {
        student.grade = Grading::Grader::unreadable(unopened.front());
    } else {
        student.grade.verdict = Grading::Verdict::missing;
        student.grade.detail = missingDetail(found);
    }
}

}  // namespace

std::string joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

std::string listedName(const std::string& name)
{
    // The empty test comes first because front() and back() need a character; an empty name is
    // written as a pair of quotes.
    const bool plain = !name.empty() && name.front() != ' ' && name.back() != ' ' &&
                       name.find_first_of(",\"") == std::string::npos;
    return plain ? name : "\"" + name + "\"";
}

Student gradeStudent(std::string name, const std::vector<const ClassWalk::Student*>& entries,
                     Grading::Grader& grader, const Grading::Assignment* assignment, bool keepLines)
{
    Student student;
    student.name = std::move(name);
    if (assignment) student.assignmentSignal = Grading::signalOf(*assignment);
    std::vector<std::string> found;
    std::vector<std::string> unopened;
    std::vector<std::string> walkNotes;
    bool ownFolderUnopened = false;
    for (const ClassWalk::Student* entry : entries) {
        student.handedIn.push_back(entry->name);
        for (const ClassWalk::FoundFile& file : entry->files) {
            Looked looked = lookAt(file, grader, assignment);
            if (!looked.grade) {
                found.push_back(listedName(file.relative) + (looked.empty ? " (empty)" : ""));
                continue;
            }
            // Dropped file by file, before the grade is stored, so that the lines of many files
            // never pile up.
            if (!keepLines) std::vector<ResultCheck::LineDifference>().swap(looked.grade->lines);
            student.files.push_back({file.relative, file.shown, std::move(*looked.grade)});
        }
        unopened.insert(unopened.end(), entry->unopened.begin(), entry->unopened.end());
        walkNotes.insert(walkNotes.end(), entry->notes.begin(), entry->notes.end());
        ownFolderUnopened = ownFolderUnopened || entry->ownFolderUnopened;
    }
    settle(student, found, unopened, ownFolderUnopened);
    // Added after settle(), which assigns student.grade as a whole and would wipe out notes put
    // there earlier.
    student.grade.notes.insert(student.grade.notes.end(), walkNotes.begin(), walkNotes.end());
    return student;
}

Student nothingHandedIn(std::string name)
{
    Student student;
    student.name = std::move(name);
    student.grade.verdict = Grading::Verdict::missing;
    student.grade.detail = "nothing handed in";
    return student;
}

}  // namespace StudentGrading
