/*
 * Makes a terms file for each name of the roster out of one template. The template, the roster,
 * the seed, the names and the output folder are checked in that order, and the first problem ends
 * the command with a refusal. Nothing on disk changes until all of them have passed. The folder
 * check only finds out whether the folder has to be made; that answer travels to the writing step,
 * which makes the folder and, if the files cannot be written, tries to remove it again.
 */
#include <filesystem>
#include <sys/stat.h>

#include "cli/commands.h"
#include "cli/grading_inputs.h"
#include "files/file_reader.h"
#include "files/file_writer.h"
#include "flow/assignment_template.h"
#include "locale/file_path.h"

namespace Commands {
namespace {

using GradingInputs::Checked;
using GradingInputs::origin;
using GradingInputs::Refusal;
using Path = std::filesystem::path;

// --make-assignments has to have been given: its value is taken without a test here and again in
// writeVariants.
Checked<AssignmentTemplate::Template> readTemplate(const CommandLine::Arguments& arguments)
{
    using Result = Checked<AssignmentTemplate::Template>;
    const std::string named = origin("--make-assignments", *arguments.makeAssignments);
    const auto bytes = FileReader::readFile(Locale::filePath(*arguments.makeAssignments));
    if (!bytes) return Result::failure({named + ": cannot be read: " + bytes.error().reason + "."});
    auto read = AssignmentTemplate::readTemplate(*bytes);
    if (!read) return Result::failure({named + ": " + AssignmentTemplate::describe(read.error())});
    return std::move(read.value());
}

// The folder the files go into: there, or to be made in a folder that is.
Checked<bool> outFolder(const CommandLine::Arguments& arguments, const Path& folder)
{
    // The value says whether the folder has still to be made: false when it is there, true when
    // only its parent is. The caller has to test for failure before reading it.
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return false;
        return Checked<bool>::failure({origin("--out", arguments.out) + ": it is not a folder."});
    }
    // A bare name such as "out" has no parent path, so the current folder is looked at in its
    // place; for "a/out" it is "a". Only the last folder of a path is ever made.
    const Path parent = folder.has_parent_path() ? folder.parent_path() : Path(".");
    if (::stat(parent.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return Checked<bool>::failure({origin("--out", arguments.out) + ": the folder it would go into is not there."});
    }
    return true;
}

// Every student's terms file in place, or none (and no folder made).
std::optional<Refusal> writeVariants(const CommandLine::Arguments& arguments, const AssignmentTemplate::Template& plan,
                                     const AssignmentTemplate::Assigned& assigned,
                                     const std::vector<std::string>& names, std::uint64_t seed, bool makeFolder)
{
    const Path folder = Locale::filePath(arguments.out);
    const std::string templateName = Locale::filePath(*arguments.makeAssignments).filename().string();
    std::vector<std::string> texts;
    // choices and names run in parallel, choices[i] being the variant of names[i], so neither may
    // be sorted or filtered alone.
    for (std::size_t i = 0; i < names.size(); ++i) {
        texts.push_back(AssignmentTemplate::variantText(plan, assigned.choices[i], names[i], templateName, seed));
    }
    std::vector<FileWriter::Output> outputs;
    // The name goes into the path unchanged, which relies on the caller having put it through
    // fileNameProblem.
    for (std::size_t i = 0; i < names.size(); ++i) outputs.push_back({folder / (names[i] + ".terms"), texts[i]});
    std::error_code error;
    if (makeFolder && !std::filesystem::create_directory(folder, error)) {
        return Refusal{origin("--out", arguments.out) + ": cannot make the folder: " + error.message() + "."};
    }
    const auto written = FileWriter::writeFiles(outputs);
    if (!written) {
        // Only a folder made by this call is removed, and remove takes a folder only when it is
        // empty. Its own failure is ignored, so the message still gives the reason the writing
        // failed.
        if (makeFolder) std::filesystem::remove(folder, error);
        return Refusal{origin("--out", arguments.out) + ": cannot write \"" + written.error().path.string() +
                       "\": " + written.error().reason + "."};
    }
    return std::nullopt;
}

}  // namespace

int makeAssignments(const CommandLine::Arguments& arguments, std::ostream& out, std::ostream& err)
{
    const auto plan = readTemplate(arguments);
    if (!plan) return refuse(err, plan.error().message);
    const auto roster = GradingInputs::readRoster(arguments);
    if (!roster) return refuse(err, roster.error().message);
    const auto seed = GradingInputs::readSeed(arguments);
    if (!seed) return refuse(err, seed.error().message);
    std::vector<std::string> names;
    // The first * opens the Checked, the second the optional inside, which is empty without
    // --roster; the option has to be given before this runs.
    for (const Roster::Name& name : **roster) {
        if (const auto problem = AssignmentTemplate::fileNameProblem(name.name)) {
            return refuse(err, origin("--roster", *arguments.roster) + ": line " + std::to_string(name.line) + ": " +
                                   *problem + ".");
        }
        names.push_back(name.name);
    }
    const Path folder = Locale::filePath(arguments.out);
    const auto makeFolder = outFolder(arguments, folder);  // checked before any file is written
    if (!makeFolder) return refuse(err, makeFolder.error().message);

    const AssignmentTemplate::Assigned assigned = AssignmentTemplate::assignVariants(*plan, names, *seed);
    if (const auto problem = writeVariants(arguments, *plan, assigned, names, *seed, *makeFolder)) {
        return refuse(err, problem->message);
    }
    const std::uint64_t variants = AssignmentTemplate::variantCount(*plan);
    // Sharing is worth a note but no refusal: the files are already in place and the status stays
    // kDone. With 3 variants and 7 students, at least 3 students must share one.
    if (assigned.mostSharing > 1) {
        err << kProgram << ": note: the template has " << variants << (variants == 1 ? " variant" : " variants")
            << " for " << names.size() << " students: up to " << assigned.mostSharing
            << " students share one.\n";
    }
    // The count in brackets is the template's own, so it can be larger than the number of files
    // written.
    out << names.size() << (names.size() == 1 ? " assignment" : " assignments") << " written into \""
        << folder.string() << "\" (" << variants << (variants == 1 ? " variant" : " variants")
        << " of the template)\n";
    return kDone;
}

}  // namespace Commands
