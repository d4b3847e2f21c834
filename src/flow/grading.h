#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_cache.h"
#include "core/expected.h"
#include "flow/result_check.h"
#include "numbers/number_text.h"
#include "signal/terms.h"

// Grading of the result files that students hand in: each file read as it may have come (LF line
// endings, a byte order mark, the other decimal form), its values compared with a fresh run of its
// own header (as texts, or as numbers within a tolerance), and its signal with the assignment's.
namespace Grading {

enum class Verdict { identical, differs, otherSignal, unreadable, missing };

// "identical", "differs", "other signal", "unreadable", "missing".
const char* verdictWord(Verdict verdict);

// What the students were asked to analyse; N and fs only where the assignment gives them.
struct Assignment {
    Terms::TermList terms;
    std::optional<std::int16_t> noOfSample;
    std::optional<double> samplingFrequency;
    NumberText::NumberSettings settings;  // the form its numbers were read in, for messages
};

// A terms file (its terms, samples: and fs: lines) or a result file (its header), in either
// decimal form. The error is a phrase for "--assignment FILE: ...", ended by a full stop.
Expected<Assignment, std::string> readAssignment(std::string_view bytes, const NumberText::NumberSettings& settings);

struct Options {
    NumberText::NumberSettings settings;
    std::optional<double> tolerance;  // none: values compared as texts
    std::string toleranceText;        // as given, for the note "within 0.01"
    std::optional<Assignment> assignment;
};

struct Grade {
    Verdict verdict = Verdict::unreadable;
    // Why unreadable ("line 1: this is not text ..."), what differs from the assignment ("N is 20,
    // the assignment has 40"), or the first value that differs ("line 9, x[3] is 2.36, expected
    // 2.63"); empty for an identical file.
    std::string detail;
    // Unreadable only because its lines do not have the layout of its header (a line missing, a
    // line too many, a label changed): the single check lists those lines as differences.
    bool layoutBroken = false;
    // Unreadable with an error naming a line of the file (0: the file as a whole).
    int errorLine = 0;
    std::string errorReason;
    std::vector<std::string> notes;  // "LF line endings", "read with decimal comma", "within 0.01"
    bool withinTolerance = false;    // some values' texts differ, their numbers are within the tolerance
    std::string equation;            // the header's texts, as the file has them
    std::string samplingFrequency;
    std::string noOfSample;
    int valuesCompared = 0;
    int valuesDiffering = 0;
    int samplesDiffering = 0;     // of them x[n]
    int magnitudesDiffering = 0;  // of them F[k]
    // The largest |file - expected| of the values; none where a value is not a number.
    std::optional<double> largestDifference;
    std::string firstSample;     // the first x[n] that differs: "line 9, x[3] is 2.36, expected 2.63"
    std::string firstMagnitude;  // the first F[k] that differs
    std::vector<ResultCheck::LineDifference> lines;       // every line that differs, in file order
    // The signal the header gives, as its equation shows it, for telling signals apart (empty for an
    // unreadable file).
    std::string signal;
    // The bytes are those the program writes for the header (a fingerprint of them, and their length).
    bool programOutput = false;
    std::uint64_t fingerprint = 0;
};

// A fingerprint of a file's bytes: a stable hash of them and their length.
std::uint64_t fingerprintOf(std::string_view bytes);

// Grades file after file. What files share is computed once: the expected file of each header,
// and (through the analysis cache) the sampler's columns and the transform's factors at each N.
// One caller at a time.
class Grader {
public:
    explicit Grader(Options options, int threads = Analysis::WorkerPool::defaultThreads());

    Grade grade(std::string_view bytes);
    // Against this assignment instead of the options' (none: against its own header alone).
    Grade grade(std::string_view bytes, const Assignment* assignment);
    // A file that could not be read at all, with the reader's reason.
    static Grade unreadable(std::string reason);

    const Options& options() const { return options_; }

private:
    // A fresh run of one header in one number form, as lines and as the numbers they show.
    struct ExpectedFile {
        std::vector<std::string> lines;
        std::vector<std::optional<double>> values;  // per line, as in ResultFileReader::HandedInSignal
        std::int16_t noOfSample = 0;
        double samplingFrequency = 0.0;
        std::uint64_t fingerprint = 0;  // of the bytes the program writes
    };
    using ExpectedRun = Expected<ExpectedFile, ResultCheck::CheckError>;
    const ExpectedRun& expectedFile(const std::string& equation, const Terms::TermList& terms,
                                                      const std::string& samplingFrequency,
                                                      const std::string& noOfSample,
                                                      const NumberText::NumberSettings& used);

    Options options_;
    Analysis::AnalysisCache cache_;
    std::map<std::string, ExpectedRun> expected_;
};

// "1 of 1202 values (first: line 9, x[3] is 2.36, expected 2.63)" for a file that differs, and
// "2 of 1202 values (first x[n]: line 9, ...; first F[k]: line 27, ...)" where both sequences do;
// the detail alone for the other verdicts.
std::string verdictDetail(const Grade& grade);

// The signal of an assignment as Grade::signal gives it: its terms in any order, N and fs.
std::string signalOf(const Assignment& assignment);

// Better verdicts rank lower: identical, identical within the tolerance, differs, other signal,
// unreadable, missing.
int rank(const Grade& grade);

}  // namespace Grading
