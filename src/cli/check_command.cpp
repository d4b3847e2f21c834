#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "cli/commands.h"
#include "files/file_reader.h"
#include "files/file_writer.h"
#include "files/folder_walk.h"
#include "flow/class_report.h"
#include "flow/grading.h"
#include "flow/result_check.h"
#include "locale/file_path.h"
#include "results/result_file_reader.h"

namespace Commands {
namespace {

using Path = std::filesystem::path;

std::string origin(const char* option, const QString& value)
{
    return std::string(option) + " " + CommandLine::quoted(value);
}

// A refusal: one line on err.
struct Refusal {
    std::string message;
};

template <class T>
using Checked = Expected<T, Refusal>;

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
    if (!arguments.tolerance) return std::optional<double>();
    const std::string text = arguments.tolerance->trimmed().toStdString();
    NumberText::NumberSettings c;
    c.groupSizes = {};
    auto value = NumberText::parseDouble(text, c);
    if (!value) value = NumberText::parseDouble(text, settings);
    const std::string named = origin("--tolerance", *arguments.tolerance);
    if (!value && value.error() == NumberText::ParseError::outOfRange) {
        return Result::failure({named + ": is not a finite number."});
    }
    if (!value) return Result::failure({named + ": is not a number."});
    if (!std::isfinite(*value)) return Result::failure({named + ": is not a finite number."});
    if (*value < 0) return Result::failure({named + ": a tolerance cannot be negative."});
    return std::optional<double>(*value);
}

Checked<std::optional<Grading::Assignment>> readAssignment(const CommandLine::Arguments& arguments,
                                                           const NumberText::NumberSettings& settings)
{
    using Result = Checked<std::optional<Grading::Assignment>>;
    if (!arguments.assignment) return std::optional<Grading::Assignment>();
    const std::string named = origin("--assignment", *arguments.assignment);
    const auto bytes = FileReader::readFile(Locale::filePath(*arguments.assignment));
    if (!bytes) return Result::failure({named + ": cannot be read: " + bytes.error().reason + "."});
    auto assignment = Grading::readAssignment(*bytes, settings);
    if (!assignment) return Result::failure({named + ": " + assignment.error()});
    return std::optional<Grading::Assignment>(std::move(assignment.value()));
}

// A report never takes the place of a file the check reads.
std::optional<Refusal> reportReadsProblem(const CommandLine::Arguments& arguments, const std::vector<Path>& read)
{
    if (!arguments.report || *arguments.report == QLatin1String("-")) return std::nullopt;
    const Path report = Locale::filePath(*arguments.report);
    for (const Path& path : read) {
        if (FileWriter::sameFile(report, path)) {
            return Refusal{origin("--report", *arguments.report) + ": it is a file the check reads."};
        }
    }
    return std::nullopt;
}

// The report's target, looked at before any file is read, as the writer will look at it.
std::optional<Refusal> reportTargetProblem(const CommandLine::Arguments& arguments)
{
    if (!arguments.report || *arguments.report == QLatin1String("-")) return std::nullopt;
    const Path report = Locale::filePath(*arguments.report);
    if (const auto problem = FileWriter::targetProblem(report)) {
        return Refusal{origin("--report", *arguments.report) + ": cannot write \"" + problem->path.string() +
                       "\": " + problem->reason + "."};
    }
    std::vector<Path> read;
    for (const QString& name : arguments.check) read.push_back(Locale::filePath(name));
    if (arguments.assignment) read.push_back(Locale::filePath(*arguments.assignment));
    return reportReadsProblem(arguments, read);
}

// Every path of --check must be there.
std::optional<Refusal> missingPath(const CommandLine::Arguments& arguments)
{
    for (const QString& name : arguments.check) {
        struct stat status {};
        if (::stat(Locale::filePath(name).c_str(), &status) != 0) {
            return Refusal{origin("--check", name) + ": cannot be read: " + std::strerror(errno) + "."};
        }
    }
    return std::nullopt;
}

Checked<Grading::Options> readOptions(const CommandLine::Arguments& arguments,
                                      const NumberText::NumberSettings& settings)
{
    using Result = Checked<Grading::Options>;
    const auto tolerance = readTolerance(arguments, settings);
    if (!tolerance) return Result::failure(tolerance.error());
    if (auto problem = reportTargetProblem(arguments)) return Result::failure(*problem);
    auto assignment = readAssignment(arguments, settings);
    if (!assignment) return Result::failure(assignment.error());
    if (auto problem = missingPath(arguments)) return Result::failure(*problem);
    return Grading::Options{settings, *tolerance,
                            arguments.tolerance ? arguments.tolerance->trimmed().toStdString() : std::string(),
                            *assignment};
}

// The report, if asked for; a failure to write it is refused.
int writeReport(const CommandLine::Arguments& arguments, const std::vector<ClassReport::Row>& rows, int status,
                std::ostream& out, std::ostream& err)
{
    if (!arguments.report) return status;
    const std::string csv = ClassReport::csvText(rows);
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

// One file named alone: today's output (the lines that differ, or "identical"), then the notes.
int checkOne(const CommandLine::Arguments& arguments, Grading::Grader& grader, std::ostream& out, std::ostream& err)
{
    const QString& name = arguments.check.front();
    const std::string named = origin("--check", name);
    const auto bytes = FileReader::readFile(Locale::filePath(name));
    if (!bytes) return refuse(err, named + ": cannot be read: " + bytes.error().reason + ".");
    Grading::Grade grade = grader.grade(*bytes);
    if (grade.verdict == Grading::Verdict::unreadable && !grade.layoutBroken) {
        return refuse(err, named + ": " + ResultCheck::describe({grade.errorLine, grade.errorReason}));
    }
    const bool listing = arguments.report != QStringLiteral("-");
    if (listing) {
        for (const ResultCheck::LineDifference& d : grade.lines) {
            out << "line " << d.line << ": the file has ";
            if (d.inFile) out << '"' << d.fileText << '"'; else out << "no such line";
            out << ", expected ";
            if (d.expected) out << '"' << d.expectedText << '"'; else out << "no such line";
            out << '\n';
        }
        if (grade.verdict == Grading::Verdict::otherSignal) out << "other signal: " << grade.detail << '\n';
        if (grade.lines.empty() && grade.verdict != Grading::Verdict::otherSignal) out << "identical\n";
        if (!grade.notes.empty()) {
            out << "notes:";
            for (std::size_t i = 0; i < grade.notes.size(); ++i) out << (i == 0 ? " " : ", ") << grade.notes[i];
            out << '\n';
        }
        out.flush();
    }
    const bool identical = grade.lines.empty() && grade.verdict != Grading::Verdict::otherSignal;
    const std::vector<ClassReport::Row> rows{{Locale::filePath(name).string(), std::move(grade)}};
    return writeReport(arguments, rows, identical ? kDone : kDiffers, out, err);
}

// A file to grade: named on the command line (always checked) or found in a folder (checked when
// it is a result file).
struct Target {
    Path path;
    std::string shown;
    bool named = false;
};

std::vector<Target> targetsOf(const CommandLine::Arguments& arguments, std::vector<FolderWalk::SkippedFolder>& skipped)
{
    std::vector<Target> targets;
    for (const QString& name : arguments.check) {
        const Path path = Locale::filePath(name);
        if (!isFolder(path)) {
            targets.push_back({path, path.string(), true});
            continue;
        }
        FolderWalk::Found found = FolderWalk::filesUnder(path);
        const bool here = name == QLatin1String(".") || name == QLatin1String("./");
        for (Path& file : found.files) {
            std::string shown = file.string();
            if (here && shown.rfind("./", 0) == 0) shown.erase(0, 2);
            targets.push_back({std::move(file), std::move(shown), false});
        }
        skipped.insert(skipped.end(), found.skipped.begin(), found.skipped.end());
    }
    return targets;
}

// The grade of one target, or nothing for a file in a folder that is no result file.
std::optional<Grading::Grade> gradeOf(const Target& target, Grading::Grader& grader)
{
    const auto bytes = FileReader::readFile(target.path);
    if (!bytes) {
        using FileReader::Refusal;
        const Refusal refusal = bytes.error().refusal;
        const bool cannotTell = refusal == Refusal::cannotOpen || refusal == Refusal::readFailed;
        if (!target.named && !cannotTell) return std::nullopt;
        return Grading::Grader::unreadable("cannot be read: " + bytes.error().reason);
    }
    if (!target.named && !ResultFileReader::startsAsResultFile(*bytes)) return std::nullopt;
    return grader.grade(*bytes);
}

int checkMany(const CommandLine::Arguments& arguments, Grading::Grader& grader, std::ostream& out, std::ostream& err)
{
    std::vector<FolderWalk::SkippedFolder> skipped;
    const std::vector<Target> targets = targetsOf(arguments, skipped);
    std::vector<Path> found;
    for (const Target& target : targets) found.push_back(target.path);
    if (auto problem = reportReadsProblem(arguments, found)) return refuse(err, problem->message);
    for (const FolderWalk::SkippedFolder& folder : skipped) {
        err << kProgram << ": skipped the folder \"" << ClassReport::shownPath(folder.path.string())
            << "\": " << folder.reason << ".\n";
    }
    const bool listing = arguments.report != QStringLiteral("-");
    std::vector<ClassReport::Row> rows;
    bool allIdentical = skipped.empty();
    for (const Target& target : targets) {
        auto grade = gradeOf(target, grader);
        if (!grade) continue;
        // The verdict line and the report need the first difference only: the lines go, memory and all.
        std::vector<ResultCheck::LineDifference>().swap(grade->lines);
        rows.push_back({target.shown, std::move(*grade)});
        allIdentical = allIdentical && rows.back().grade.verdict == Grading::Verdict::identical;
        if (listing) out << ClassReport::verdictLine(rows.back()) << '\n';
    }
    if (rows.empty()) {
        return refuse(err, "--check: no result file found (files whose first line starts with \"Equation : \").");
    }
    if (listing) {
        out << ClassReport::closingCount(rows, skipped.size()) << '\n';
        out.flush();
    }
    return writeReport(arguments, rows, allIdentical ? kDone : kDiffers, out, err);
}

}  // namespace

int check(const CommandLine::Arguments& arguments, const NumberText::NumberSettings& settings, std::ostream& out,
          std::ostream& err)
{
    auto options = readOptions(arguments, settings);
    if (!options) return refuse(err, options.error().message);
    Grading::Grader grader(std::move(options.value()));
    const bool one = arguments.check.size() == 1 && !isFolder(Locale::filePath(arguments.check.front()));
    return one ? checkOne(arguments, grader, out, err) : checkMany(arguments, grader, out, err);
}

}  // namespace Commands
