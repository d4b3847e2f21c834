/*
 * Grades the result files named by --check and turns the verdicts into an exit status. readInputs
 * looks at the options and paths first and stops at the first problem, so a bad argument is
 * refused before any grading. A lone file then goes to checkOne and everything else to checkClass;
 * both use the same Grader and end in writeReport, which passes the status through unless the
 * report cannot be written. When the report takes standard output, the readable listing moves to
 * standard error.
 */
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "cli/commands.h"
#include "cli/grading_inputs.h"
#include "files/class_walk.h"
#include "files/file_reader.h"
#include "files/file_writer.h"
#include "flow/class_grading.h"
#include "flow/class_report.h"
#include "flow/grading.h"
#include "flow/result_check.h"
#include "locale/file_path.h"
#include "results/result_file_reader.h"

namespace Commands {
namespace {

using Path = std::filesystem::path;
using GradingInputs::Checked;
using GradingInputs::origin;
using GradingInputs::Refusal;

// stat follows symbolic links, so a link to a folder counts as a folder. A path that cannot be
// looked at counts as none.
bool isFolder(const Path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// --tolerance T: a number of at least 0, in the C form or the chosen settings.
Checked<std::optional<double>> readTolerance(const CommandLine::Arguments& arguments,
                                             const NumberText::NumberSettings& settings)
{
    using Result = Checked<std::optional<double>>;
    // An absent option is a success that holds an empty optional, distinct from a failure.
    if (!arguments.tolerance) return std::optional<double>();
    const std::string text = arguments.tolerance->trimmed().toStdString();
    NumberText::NumberSettings c;
    c.groupSizes = {};
    // The C form is tried first and wins where both would accept the text: with a point that
    // groups thousands, "1.500" is still one and a half.
    auto value = NumberText::parseDouble(text, c);
    if (!value) value = NumberText::parseDouble(text, settings);
    const std::string named = origin("--tolerance", *arguments.tolerance);
    // The error seen here is that of the second attempt, which has replaced the first one's.
    if (!value && value.error() == NumberText::ParseError::outOfRange) {
        return Result::failure({named + ": is not a finite number."});
    }
    if (!value) {
        // The other decimal form serves the message and never makes the value accepted. Where the
        // separator is a point, "0,5" fails both attempts, reads as one half here, and the refusal
        // proposes the C spelling 0.5.
        const NumberText::NumberSettings other = NumberText::otherDecimalForm(settings);
        const auto otherValue = NumberText::parseDouble(text, other);
        if (otherValue && std::isfinite(*otherValue)) {
            return Result::failure({named + ": is not a number here, where the decimal separator is \"" +
                                    settings.decimalSeparator + "\": write " +
                                    NumberText::doubleText(*otherValue, c) + "."});
        }
        return Result::failure({named + ": is not a number."});
    }
    // NaN compares false with 0, so the sign test below would let it through; this test is what
    // stops it. Zero itself is allowed.
    if (!std::isfinite(*value)) return Result::failure({named + ": is not a finite number."});
    if (*value < 0) return Result::failure({named + ": a tolerance cannot be negative."});
    return std::optional<double>(*value);
}

// The report never takes the place of a file the check reads: the assignment, the roster, and a
// result file among the paths to grade. Any other file in the class folder it may replace (an
// earlier report), which is not graded.
std::optional<Refusal> reportReadsProblem(const CommandLine::Arguments& arguments)
{
    if (!arguments.report || *arguments.report == QLatin1String("-")) return std::nullopt;
    const Path report = Locale::filePath(*arguments.report);
    const Refusal refusal{origin("--report", *arguments.report) + ": it is a file the check reads."};
    for (const std::optional<QString>* read : {&arguments.assignment, &arguments.roster}) {
        if (*read && FileWriter::sameFile(report, Locale::filePath(**read))) return refusal;
    }
    // A report that does not exist yet, or whose start is not that of a result file, cannot be one
    // of the files to grade, so it may be written.
    const auto start = FileReader::readStart(report, 64);
    if (!start || !ResultFileReader::startsAsResultFile(*start)) return std::nullopt;
    std::error_code error;
    // Canonical paths have links and ".." resolved, so two spellings of one place compare equal.
    const Path real = std::filesystem::canonical(report, error);
    if (error) return std::nullopt;
    for (const QString& name : arguments.check) {
        const Path path = std::filesystem::canonical(Locale::filePath(name), error);
        if (error) continue;
        // The comparison goes by path component. Reaching the end of path means that it is the
        // report itself or a folder above it: /a/class contains /a/class/x/r.txt, while /a/cl does
        // not, though its letters match.
        const auto [end, unused] = std::mismatch(path.begin(), path.end(), real.begin(), real.end());
        if (end == path.end()) return refusal;
    }
    return std::nullopt;
}

// The report's target, looked at before any file is read, as the writer will look at it.
std::optional<Refusal> reportTargetProblem(const CommandLine::Arguments& arguments)
{
    if (!arguments.report || *arguments.report == QLatin1String("-")) return std::nullopt;
    const Path report = Locale::filePath(*arguments.report);
    // Whether the target can be written is settled before the question of whether the check reads
    // it.
    if (const auto problem = FileWriter::targetProblem(report)) {
        return Refusal{origin("--report", *arguments.report) + ": cannot write \"" + problem->path.string() +
                       "\": " + problem->reason + "."};
    }
    return reportReadsProblem(arguments);
}

// Every path of --check must be there.
std::optional<Refusal> missingPath(const CommandLine::Arguments& arguments)
{
    for (const QString& name : arguments.check) {
        struct stat status {};
        // The first path that fails ends the search, and its reason is the one reported.
        if (::stat(Locale::filePath(name).c_str(), &status) != 0) {
            return Refusal{origin("--check", name) + ": cannot be read: " + std::strerror(errno) + "."};
        }
    }
    return std::nullopt;
}

// What the check was given, read and looked at before any file is graded.
struct CheckInputs {
    Grading::Options options;
    // Empty when no roster was given. checkClass points its setup at this list and at variants, so
    // the inputs must stay alive until grading is over.
    std::optional<std::vector<Roster::Name>> roster;
    std::optional<std::vector<ClassGrading::Variant>> variants;
};

// The order decides which problem is told when there are several: the tolerance, the report's
// target, the assignment, the roster, the variants, then the paths to grade.
Checked<CheckInputs> readInputs(const CommandLine::Arguments& arguments, const NumberText::NumberSettings& settings)
{
    using Result = Checked<CheckInputs>;
    const auto tolerance = readTolerance(arguments, settings);
    if (!tolerance) return Result::failure(tolerance.error());
    if (auto problem = reportTargetProblem(arguments)) return Result::failure(*problem);
    auto assignment = GradingInputs::readAssignment(arguments, settings);
    if (!assignment) return Result::failure(assignment.error());
    auto roster = GradingInputs::readRoster(arguments);
    if (!roster) return Result::failure(roster.error());
    auto variants = GradingInputs::readVariants(arguments, settings);
    if (!variants) return Result::failure(variants.error());
    if (auto problem = missingPath(arguments)) return Result::failure(*problem);
    // The tolerance travels twice, as a number and as the trimmed text that was typed; the text is
    // empty when the option is absent.
    CheckInputs inputs{Grading::Options{settings, *tolerance,
                                        arguments.tolerance ? arguments.tolerance->trimmed().toStdString()
                                                            : std::string(),
                                        std::move(assignment.value())},
                       std::move(roster.value()), std::move(variants.value())};
    return inputs;
}

// The report, if asked for; a failure to write it is refused.
int writeReport(const CommandLine::Arguments& arguments, const std::vector<StudentGrading::Student>& students,
                int status, std::ostream& out, std::ostream& err)
{
    // status is the outcome of the grading. It comes back unchanged without a report or after a
    // successful write; a failed write replaces it with the refusal's status.
    if (!arguments.report) return status;
    const std::string csv = ClassReport::csvText(students);
    if (*arguments.report == QLatin1String("-")) {
        out << csv;
        out.flush();
        return status;
    }
    const auto written = FileWriter::writeFile(Locale::filePath(*arguments.report), csv);
    if (!written) {
        return refuse(err,
                      origin("--report", *arguments.report) + ": cannot write it: " + written.error().reason + ".");
    }
    return status;
}

// One file named alone: today's output (the lines that differ, or "identical"), then the notes; on
// standard error when standard output takes the report.
int checkOne(const CommandLine::Arguments& arguments, Grading::Grader& grader, std::ostream& out, std::ostream& err)
{
    const QString& name = arguments.check.front();
    const std::string named = origin("--check", name);
    const Path path = Locale::filePath(name);
    const auto bytes = FileReader::readFile(path);
    if (!bytes) return refuse(err, named + ": cannot be read: " + bytes.error().reason + ".");
    Grading::Grade grade = grader.grade(*bytes);
    // An unreadable file is refused with its line and reason, and no report is written. One whose
    // layout is broken goes on and is listed like a graded file.
    if (grade.verdict == Grading::Verdict::unreadable && !grade.layoutBroken) {
        return refuse(err, named + ": " + ResultCheck::describe({grade.errorLine, grade.errorReason}));
    }
    // Comparing the optional directly is fine without a report: an empty one equals no string.
    std::ostream& listing = arguments.report == QStringLiteral("-") ? err : out;
    for (const ResultCheck::LineDifference& d : grade.lines) listing << ClassReport::differenceText(d) << '\n';
    if (grade.verdict == Grading::Verdict::otherSignal) listing << "other signal: " << grade.detail << '\n';
    if (grade.lines.empty() && grade.verdict != Grading::Verdict::otherSignal) listing << "identical\n";
    if (!grade.notes.empty()) {
        listing << "notes:";
        for (std::size_t i = 0; i < grade.notes.size(); ++i) listing << (i == 0 ? " " : ", ") << grade.notes[i];
        listing << '\n';
    }
    listing.flush();
    // Notes do not count: a file with notes but no differing line, and not of another signal,
    // still gives kDone.
    const bool identical = grade.lines.empty() && grade.verdict != Grading::Verdict::otherSignal;
    // The single file is dressed up as a class of one student, named after the file, so that
    // writeReport serves both ways of checking.
    StudentGrading::Student student;
    student.name = path.filename().string();
    student.handedIn = {student.name};
    // The grade is copied here and moved on the next line. In the opposite order the student would
    // receive a grade already emptied by the move.
    student.grade = grade;
    student.files.push_back({student.name, path.string(), std::move(grade)});
    return writeReport(arguments, {student}, identical ? kDone : kDiffers, out, err);
}

// Files the walk leaves out: the check's own inputs and the report, wherever they are.
std::vector<Path> notStudentsWork(const CommandLine::Arguments& arguments)
{
    std::vector<Path> excluded;
    for (const std::optional<QString>* path :
         {&arguments.report, &arguments.assignment, &arguments.roster, &arguments.assignments}) {
        // Options that are not set and the value "-" name no path to leave out. Excluding the
        // report keeps one from an earlier run, lying in the class folder, out of the grading.
        if (*path && **path != QLatin1String("-")) excluded.push_back(Locale::filePath(**path));
    }
    return excluded;
}

// Looks at the files and not at the number of students, since a student may be listed with none.
// An empty class gives false.
bool anyResultFile(const std::vector<StudentGrading::Student>& students)
{
    return std::any_of(students.begin(), students.end(),
                       [](const StudentGrading::Student& s) { return !s.files.empty(); });
}

// Prints each student's verdict followed by the lines that differ, and the count at the end. The
// note on several signals goes to the error stream even when the lines go to standard output, and
// stays away when there is one signal or none.
void printClass(const ClassGrading::Graded& graded, std::ostream& lines, std::ostream& err)
{
    if (graded.distinctSignals > 1) {
        err << kProgram << ": note: without --assignment, the files hold " << graded.distinctSignals
            << " different signals (terms, N or fs); each is checked against its own header only.\n";
    }
    for (const StudentGrading::Student& student : graded.students) {
        lines << ClassReport::verdictLine(student) << '\n';
        for (const std::string& line : ClassReport::differenceLines(student)) lines << line << '\n';
    }
    lines << ClassReport::closingCount(graded.students) << '\n';
    lines.flush();
}

// Finds the students' files, assigns them their places, grades them and prints the class before
// the report is written. The setup holds plain pointers into inputs, which check() keeps alive
// throughout.
int checkClass(const CommandLine::Arguments& arguments, CheckInputs& inputs, Grading::Grader& grader,
               std::ostream& out, std::ostream& err)
{
    std::vector<Path> paths;
    for (const QString& name : arguments.check) paths.push_back(Locale::filePath(name));
    const std::vector<ClassWalk::Student> found = ClassWalk::studentsOf(paths, notStudentsWork(arguments));
    ClassGrading::Setup setup;
    if (inputs.roster) setup.roster = &*inputs.roster;
    if (inputs.variants) setup.variants = &*inputs.variants;
    if (arguments.differences) setup.differences = arguments.differences->trimmed().toStdString();
    const auto places = ClassGrading::placesOf(found, setup);
    if (!places) {
        // The error tells which of the two options is to blame. Reading that option's value relies
        // on the error naming one that was given.
        const bool differences = places.error().of == ClassGrading::PlaceError::Of::differences;
        return refuse(err, origin(differences ? "--differences" : "--assignments",
                                  differences ? *arguments.differences : *arguments.assignments) +
                               ": " + places.error().reason);
    }
    const ClassGrading::Graded graded = ClassGrading::gradeClass(*places, grader, setup);
    // Refused before anything is printed or the report is written, so an earlier report stays as
    // it was when the paths hold nothing to grade.
    if (!anyResultFile(graded.students)) {
        return refuse(err, "--check: no result file found (files whose first line starts with \"Equation : \").");
    }
    printClass(graded, arguments.report == QStringLiteral("-") ? err : out, err);
    // A single student with another verdict makes the status kDiffers. all_of is true for an empty
    // list, but the test above has already ruled that out.
    const bool allIdentical = std::all_of(graded.students.begin(), graded.students.end(), [](const auto& s) {
        return s.grade.verdict == Grading::Verdict::identical;
    });
    return writeReport(arguments, graded.students, allIdentical ? kDone : kDiffers, out, err);
}

}  // namespace

// Reads the inputs, builds one Grader from their options and picks the way of checking. inputs is
// not const because checkClass takes it by plain reference.
int check(const CommandLine::Arguments& arguments, const NumberText::NumberSettings& settings, std::ostream& out,
          std::ostream& err)
{
    auto inputs = readInputs(arguments, settings);
    if (!inputs) return refuse(err, inputs.error().message);
    Grading::Grader grader(inputs->options);
    // A roster or an assignments file concerns a class, so either one sends even a single file to
    // checkClass. A lone folder goes there as well, as do two files named together.
    const bool one = arguments.check.size() == 1 && !isFolder(Locale::filePath(arguments.check.front())) &&
                     !arguments.roster && !arguments.assignments;
    return one ? checkOne(arguments, grader, out, err) : checkClass(arguments, inputs.value(), grader, out, err);
}

}  // namespace Commands
