/*
 * Turns the grading options into parsed values, and a failure into a Refusal that starts with the
 * option and its quoted value. For the assignment, the roster and the folder of assignments, an
 * option that was not given is a success holding an empty optional, so a caller tests twice: for
 * refusal, then for presence. The seed has no such empty state and falls back to 0. A single
 * assignment and each file of a folder pass through the same reader, which holds both to the same
 * rule on N and fs.
 */
#include "cli/grading_inputs.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "core/sentence.h"
#include "files/file_reader.h"
#include "locale/file_path.h"

namespace GradingInputs {
namespace {

// An assignment that leaves N or fs open would let every N and fs pass.
std::optional<std::string> openNumbers(const Grading::Assignment& assignment)
{
    if (!assignment.noOfSample) return std::string("it has no samples: line, so N could not be checked.");
    if (!assignment.samplingFrequency) return std::string("it has no fs: line, so fs could not be checked.");
    return std::nullopt;
}

// named starts each refusal, so the same checks serve a file given directly and one found in a
// folder. The parser's reason may lack a full stop and goes through Sentence::ended; those of
// openNumbers bring their own.
Checked<Grading::Assignment> assignmentIn(const std::filesystem::path& path, const std::string& named,
                                          const NumberText::NumberSettings& settings)
{
    using Result = Checked<Grading::Assignment>;
    const auto bytes = FileReader::readFile(path);
    if (!bytes) return Result::failure({named + ": cannot be read: " + bytes.error().reason + "."});
    auto assignment = Grading::readAssignment(*bytes, settings);
    if (!assignment) return Result::failure({named + ": " + Sentence::ended(assignment.error())});
    if (auto open = openNumbers(*assignment)) return Result::failure({named + ": " + *open});
    return std::move(assignment.value());
}

// Only text is folded to lower case, and only its ASCII letters, so end has to be given in lower
// case: "CLASS.CSV" ends with ".csv", but nothing would end with ".CSV".
bool endsWith(std::string text, std::string_view end)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    // The size test comes first because the subtraction is unsigned and would wrap for a name
    // shorter than the ending. For "a.csv" the comparison starts at 5 - 4 = 1.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string origin(const char* option, const QString& value)
{
    return std::string(option) + " " + CommandLine::quoted(value);
}

Checked<std::optional<Grading::Assignment>> readAssignment(const CommandLine::Arguments& arguments,
                                                           const NumberText::NumberSettings& settings)
{
    using Result = Checked<std::optional<Grading::Assignment>>;
    if (!arguments.assignment) return std::optional<Grading::Assignment>();
    auto assignment =
        assignmentIn(Locale::filePath(*arguments.assignment), origin("--assignment", *arguments.assignment), settings);
    if (!assignment) return Result::failure(assignment.error());
    return std::optional<Grading::Assignment>(std::move(assignment.value()));
}

Checked<std::optional<std::vector<Roster::Name>>> readRoster(const CommandLine::Arguments& arguments)
{
    using Result = Checked<std::optional<std::vector<Roster::Name>>>;
    if (!arguments.roster) return std::optional<std::vector<Roster::Name>>();
    const std::string named = origin("--roster", *arguments.roster);
    const std::filesystem::path path = Locale::filePath(*arguments.roster);
    const auto bytes = FileReader::readFile(path);
    if (!bytes) return Result::failure({named + ": cannot be read: " + bytes.error().reason + "."});
    const Roster::Layout layout = endsWith(path.filename().string(), ".csv") ? Roster::Layout::csv : Roster::Layout::lines;
    auto names = Roster::readRoster(*bytes, layout);
    if (!names) return Result::failure({named + ": " + names.error()});
    return std::optional<std::vector<Roster::Name>>(std::move(names.value()));
}

Checked<std::optional<std::vector<ClassGrading::Variant>>> readVariants(const CommandLine::Arguments& arguments,
                                                                          const NumberText::NumberSettings& settings)
{
    using Result = Checked<std::optional<std::vector<ClassGrading::Variant>>>;
    if (!arguments.assignments) return std::optional<std::vector<ClassGrading::Variant>>();
    const std::string named = origin("--assignments", *arguments.assignments);
    const std::filesystem::path folder = Locale::filePath(*arguments.assignments);
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // With an error code the iterator reports a failure instead of throwing. The code is looked at
    // again after the loop, so a folder that fails halfway is refused and not taken as complete.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (endsWith(it->path().filename().string(), ".terms")) files.push_back(it->path());
    }
    if (error) return Result::failure({named + ": cannot be read: " + error.message() + "."});
    if (files.empty()) return Result::failure({named + ": holds no terms files (<student>.terms)."});
    // A directory is iterated in no particular order; sorting fixes the order of the variants and
    // which bad file is named first.
    std::sort(files.begin(), files.end());
    std::vector<ClassGrading::Variant> variants;
    for (const std::filesystem::path& file : files) {
        auto assignment = assignmentIn(file, named + ": \"" + file.filename().string() + "\"", settings);
        if (!assignment) return Result::failure(assignment.error());
        // The stem drops the last extension only: "anna.b.terms" belongs to "anna.b".
        variants.push_back({file.stem().string(), std::move(assignment.value())});
    }
    return std::optional<std::vector<ClassGrading::Variant>>(std::move(variants));
}

Checked<std::uint64_t> readSeed(const CommandLine::Arguments& arguments)
{
    if (!arguments.seed) return std::uint64_t{0};
    // from_chars skips no white space, so " 42 " is read only because it is trimmed first.
    const std::string text = arguments.seed->trimmed().toStdString();
    std::uint64_t seed = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), seed);
    // from_chars succeeds on leading digits alone: "12x" gives 12 and leaves ptr at the "x", which
    // the last test catches. 18446744073709551616 is one too large and sets ec.
    if (text.empty() || read.ec != std::errc{} || read.ptr != text.data() + text.size()) {
        return Checked<std::uint64_t>::failure(
            {origin("--seed", *arguments.seed) + ": is not a whole number from 0 to 18446744073709551615."});
    }
    return seed;
}

}  // namespace GradingInputs
