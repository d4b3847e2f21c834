/*
 * Grades a handed-in result file against a fresh run of the file's own header. The bytes are read
 * into header texts, terms and value lines; the run for that header is made once and kept, then
 * both sides are walked line by line into a Comparison, from which the Grade is filled. The
 * verdict is settled in a fixed order: a broken layout first, then a signal other than the
 * assignment's, then differing values, and identical only when none of these applies. Numbers are
 * handled in the form the file itself was read in, so texts of both sides can be compared
 * directly.
 */
#include "flow/grading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

#include "flow/analysis_flow.h"
#include "flow/stable_hash.h"
#include "flow/signal_file_reader.h"
#include "numbers/either_form.h"
#include "core/sentence.h"
#include "results/print_out.h"
#include "results/result_file_reader.h"

namespace Grading {
namespace {

// Expected files kept at most; a class of one assignment needs one, a class of mixed headers a few.
constexpr std::size_t kKeptHeaders = 64;

std::string lineError(int line, const std::string& reason)
{
    std::string text = reason;
    if (!text.empty() && text.back() == '.') text.pop_back();
    return line == 0 ? text : "line " + std::to_string(line) + ": " + text;
}

// The verdict is not set here because a new Grade starts as unreadable. errorReason keeps the
// reason as it came, while detail has the line prefix and no closing full stop.
Grade unreadableAt(int line, const std::string& reason)
{
    Grade grade;
    grade.errorLine = line;
    grade.errorReason = reason;
    grade.detail = lineError(line, reason);
    return grade;
}

// Joins everything that shapes the expected file's text. The number settings belong in it because
// the same header texts can mean other numbers, or be written differently, in another form. The
// comma before each group size keeps sizes 3 and 2 (",3,2") apart from a single 32 (",32").
std::string keyOf(const std::string& equation, const std::string& samplingFrequency, const std::string& noOfSample,
                  const NumberText::NumberSettings& used)
{
    std::string key = equation + '\n' + samplingFrequency + '\n' + noOfSample + '\n' + used.decimalSeparator + '\n' +
                      used.groupSeparator + '\n' + std::to_string(static_cast<int>(used.negativeForm)) +
                      (used.leadingZero ? "1" : "0");
    for (const int size : used.groupSizes) key += ',' + std::to_string(size);
    return key;
}

// What the equation text can carry of a value: the number it shows, read back.
double asShown(double value)
{
    // Writing and reading use the same fixed settings, so the result does not depend on the form a
    // file or an assignment came in.
    const NumberText::NumberSettings plain = NumberText::englishUnitedStates();
    const auto back = NumberText::parseDouble(NumberText::doubleText(value, plain), plain);
    return back ? *back : value;
}

// A term as its equation text carries it: a DC term has no period.
std::tuple<double, double, double> shownTerm(const Terms::Term& term)
{
    // With the period forced to 0, two DC terms compare equal even if their stored periods differ.
    return {term.functionCode, asShown(term.magnitude), term.functionCode == kDc ? 0.0 : asShown(term.period)};
}

bool sameTerm(const Terms::Term& a, const Terms::Term& b) { return shownTerm(a) == shownTerm(b); }

// The same terms, each as often, in any order.
bool sameTermsInAnyOrder(const Terms::TermList& a, const Terms::TermList& b)
{
    // Copies are sorted, not the lists themselves, since callers still need the original order to
    // name a term by its position.
    std::vector<std::tuple<double, double, double>> left, right;
    for (const Terms::Term& term : a) left.push_back(shownTerm(term));
    for (const Terms::Term& term : b) right.push_back(shownTerm(term));
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    return left == right;
}

std::string termText(const Terms::Term& term, const NumberText::NumberSettings& settings)
{
    return printOut::printEquation({&term, 1}, settings);
}

// What differs between a file's signal and the assignment's, or nothing.
std::optional<std::string> otherSignal(const Assignment& assignment, const Terms::TermList& terms,
                                       std::int16_t noOfSample, double samplingFrequency,
                                       const NumberText::NumberSettings& used)
{
    // N and fs are checked only where the assignment gives them. The first difference found is the
    // one reported, so a wrong N hides a wrong equation.
    if (assignment.noOfSample && *assignment.noOfSample != noOfSample) {
        return "N is " + NumberText::integerText(noOfSample) + ", the assignment has " +
               NumberText::integerText(*assignment.noOfSample);
    }
    if (assignment.samplingFrequency && *assignment.samplingFrequency != samplingFrequency) {
        return "fs is " + NumberText::doubleText(samplingFrequency, used) + ", the assignment has " +
               NumberText::doubleText(*assignment.samplingFrequency, used);
    }
    // This has to come before the loop below, which uses one index for both lists.
    if (terms.size() != assignment.terms.size()) {
        const auto count = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " term" : " terms"); };
        return "the equation has " + count(terms.size()) + ", the assignment " +
               std::to_string(assignment.terms.size());
    }
    // Order is forgiven before any position is compared; otherwise a mere swap of two terms would
    // be reported as another signal.
    if (sameTermsInAnyOrder(terms, assignment.terms)) return std::nullopt;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (!sameTerm(terms[i], assignment.terms[i])) {
            return "term " + std::to_string(i + 1) + " is " + termText(terms[i], used) + ", the assignment has " +
                   termText(assignment.terms[i], used);
        }
    }
    // Not reached in practice: lists of equal length that do not hold the same terms differ at
    // some position, and the loop has returned there.
    return std::nullopt;
}

// Digits after the decimal separator of a number's text.
int decimalsOf(std::string_view text, std::string_view separator)
{
    // A text without the separator shows no decimals. Counting stops at the first character that
    // is not a digit, so "2,36" with a comma as separator gives 2.
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return 0;
    int digits = 0;
    for (std::size_t i = at + separator.size(); i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
    return digits;
}

// |a - b| of two decimal texts, rounded to the decimals they show: 2.37 - 2.36 is 0.01, not the
// 0.010000000000000231 of their doubles, so that a value one tolerance away is within it.
double differenceOf(double a, double b, std::string_view aText, std::string_view bText, std::string_view separator)
{
    // For 2.37 and 2.36 both texts show 2 decimals, so scale is 100; the product of about
    // 1.00000000000002 rounds to 1, and dividing by 100 gives 0.01.
    const double difference = std::fabs(a - b);
    // The longer text decides: 2.5 against 2.36 is rounded to 2 decimals and gives 0.14, where 1
    // decimal would give 0.1.
    const int decimals = std::max(decimalsOf(aText, separator), decimalsOf(bText, separator));
    // A double carries about 15 significant decimal digits, so rounding to more places would gain
    // nothing.
    if (decimals > 15) return difference;
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(difference * scale) / scale;
    // A very large difference times the scale can overflow to infinity; the unrounded difference
    // is used then.
    return std::isfinite(rounded) ? rounded : difference;
}

// "x[3]" of "x[3] = 2.36".
std::string_view labelOf(std::string_view line) { return line.substr(0, line.find(" = ")); }

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Why a line breaks the layout that the header gives.
std::string layoutReason(const ResultCheck::LineDifference& d)
{
    // At most one of the two flags is false, because compareLine is called only for an index that
    // at least one side has.
    if (!d.inFile) return "a line is missing, expected " + inQuotes(d.expectedText);
    if (!d.expected) return "the file goes on past its last line with " + inQuotes(d.fileText);
    return "the line should be like " + inQuotes(d.expectedText) + ", the file has " + inQuotes(d.fileText);
}

// A file's lines with the numbers they show, or a fresh run's.
struct Lines {
    // Both members are references, so the vectors must outlive the comparison. They run in
    // parallel: values[i] belongs to texts[i] and is empty where that line shows no number.
    const std::vector<std::string>& texts;
    const std::vector<std::optional<double>>& values;
};

// Gathers the results of one walk over the lines. The lines must be visited in ascending order,
// because each "first" member is set once and then left alone.
struct Comparison {
    std::vector<ResultCheck::LineDifference> lines;  // every line that differs
    int valuesCompared = 0;
    int valuesDiffering = 0;
    int samplesDiffering = 0;
    int magnitudesDiffering = 0;
    std::optional<double> largestDifference;
    int notANumberLine = 0;                   // the first value line whose value is not a number
    std::string firstValue;                   // "line 9, x[3] is 2.36, expected 2.63"
    std::string firstSample;
    std::string firstMagnitude;
    std::optional<ResultCheck::CheckError> layout;  // the first line that breaks the layout, and why
    bool someWithin = false;                  // a value's text differs, its number is within the tolerance
};

// The separator is a view, so the settings it points into must stay alive while lines are
// compared.
struct CompareRules {
    std::optional<double> tolerance;
    std::string_view decimalSeparator;
};

// A value line of the file against the run's: as numbers within the tolerance, if any, or as texts.
// A value that is not a number differs, whatever the tolerance.
bool valueDiffers(Comparison& c, std::size_t i, const Lines& file, const Lines& run, const CompareRules& rules)
{
    // Equal text does not end the matter yet: the checks below still have to catch a value that is
    // not finite and keep the largest difference up to date.
    const bool same = file.texts[i] == run.texts[i];
    const std::optional<double> value = file.values[i];
    if (!value || !std::isfinite(*value)) {
        if (c.notANumberLine == 0) c.notANumberLine = static_cast<int>(i + 1);
        return true;
    }
    // The dereferences rely on compareLine, which calls this only where the run's line has a
    // number and the file's line has a value text.
    const double difference =
        differenceOf(*value, *run.values[i], *ResultFileReader::valueText(file.texts[i]),
                     *ResultFileReader::valueText(run.texts[i]), rules.decimalSeparator);
    // Updated before the tolerance is applied, so the largest difference also covers values that
    // are then accepted.
    c.largestDifference = std::max(c.largestDifference.value_or(0.0), difference);
    // With a tolerance of 0.01, 2.37 against 2.36 is accepted and noted, while 2.38 differs.
    // Without a tolerance the texts alone decide, so 2.360 against 2.36 differs although the
    // numbers are equal.
    if (!same && rules.tolerance && difference <= *rules.tolerance) {
        c.someWithin = true;
        return false;
    }
    return !same;
}

// Sorts a differing value into samples or magnitudes by the first letter of the run's line. The
// file's line has the same label, as compareLine has checked.
void countDifferingValue(Comparison& c, std::size_t i, const Lines& file, const Lines& run)
{
    ++c.valuesDiffering;
    const bool sample = run.texts[i][0] == 'x';
    ++(sample ? c.samplesDiffering : c.magnitudesDiffering);
    const std::string where = "line " + std::to_string(i + 1) + ", " + std::string(labelOf(run.texts[i])) + " is " +
                              std::string(*ResultFileReader::valueText(file.texts[i])) + ", expected " +
                              std::string(*ResultFileReader::valueText(run.texts[i]));
    // A reference to the member itself, so that the assignment below lands in the Comparison and
    // only the earliest text is kept.
    std::string& first = sample ? c.firstSample : c.firstMagnitude;
    if (first.empty()) first = where;
    if (c.firstValue.empty()) c.firstValue = where;
}

// Line i of the file against the run's: value lines with the same label as values, every other
// line as text, where a difference breaks the layout.
void compareLine(Comparison& c, std::size_t i, const Lines& file, const Lines& run, const CompareRules& rules)
{
    const bool inFile = i < file.texts.size();
    const bool inRun = i < run.texts.size();
    // The bounds come first because the later conditions index both sides. A changed label makes
    // this false, so the line counts as a break of the layout and not as a wrong value.
    const bool valueLine = inRun && run.values[i] && inFile && ResultFileReader::valueText(file.texts[i]) &&
                           labelOf(file.texts[i]) == labelOf(run.texts[i]);
    if (valueLine) {
        ++c.valuesCompared;
        // A value that matches or lies within the tolerance leaves no entry in the list of
        // differing lines.
        if (!valueDiffers(c, i, file, run, rules)) return;
        countDifferingValue(c, i, file, run);
    } else if (inFile && inRun && file.texts[i] == run.texts[i]) {
        return;
    }
    ResultCheck::LineDifference difference{static_cast<int>(i + 1), inFile ? file.texts[i] : std::string(),
                                           inRun ? run.texts[i] : std::string(), inFile, inRun};
    // Only the first break is kept as the reason. If a file lacks its last three lines, all three
    // are listed but the first of them is named.
    if (!valueLine && !c.layout) c.layout = ResultCheck::CheckError{difference.line, layoutReason(difference)};
    c.lines.push_back(std::move(difference));
}

// A last line without its end that does not match, where the layout holds up to it, is taken for a
// file cut short.
void applyCutShortRule(Comparison& c, std::size_t fileLines, const ResultFileReader::HandedIn& handedIn)
{
    // Needs the finished list of differences, so it runs after all lines have been compared.
    if (!handedIn.noFinalLineEnd) return;
    const int last = static_cast<int>(fileLines);
    const bool lastDiffers = std::any_of(c.lines.begin(), c.lines.end(),
                                         [last](const ResultCheck::LineDifference& d) { return d.line == last; });
    if (lastDiffers && (!c.layout || c.layout->line >= last)) {
        c.layout = ResultCheck::CheckError{
            last, "the file is cut short: its last line " + inQuotes(handedIn.openLastLine) + " has no line end"};
    }
}

Comparison compare(const Lines& file, const Lines& run, const CompareRules& rules,
                   const ResultFileReader::HandedIn& handedIn)
{
    Comparison c;
    // The longer side sets the count, so missing lines and surplus lines are both visited.
    const std::size_t count = std::max(run.texts.size(), file.texts.size());
    for (std::size_t i = 0; i < count; ++i) compareLine(c, i, file, run, rules);
    // One value that is not a number leaves the largest difference undefined, even if other lines
    // gave one.
    if (c.notANumberLine != 0) c.largestDifference.reset();
    applyCutShortRule(c, file.texts.size(), handedIn);
    return c;
}

// to_chars without a precision gives the shortest text that reads back as the same double,
// whatever the locale. That takes at most 24 characters, so the buffer suffices.
std::string numberKey(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// Terms are sorted by their shown values, so the same signal gives the same text in any term
// order. N 40, fs 8 and one term of code 1, magnitude 2.5 and period 10 give "N 40, fs 8;
// 1:2.5:10"; an N or fs that is not given shows as "?".
std::string signalKey(const Terms::TermList& terms, std::optional<std::int16_t> n, std::optional<double> fs)
{
    std::vector<std::tuple<double, double, double>> shown;
    for (const Terms::Term& term : terms) shown.push_back(shownTerm(term));
    std::sort(shown.begin(), shown.end());
    std::string key = "N " + (n ? std::to_string(*n) : std::string("?")) + ", fs " + (fs ? numberKey(*fs) : "?");
    for (const auto& [code, magnitude, period] : shown) {
        key += "; " + numberKey(code) + ":" + numberKey(magnitude) + ":" + numberKey(period);
    }
    return key;
}

// What the comparison counted and named, into the grade.
void takeCounts(Grade& grade, Comparison& c)
{
    // The texts and the list of lines are moved out of the Comparison. The layout error,
    // firstValue and the line that is not a number stay behind, as grade still reads them
    // afterwards.
    grade.valuesCompared = c.valuesCompared;
    grade.valuesDiffering = c.valuesDiffering;
    grade.samplesDiffering = c.samplesDiffering;
    grade.magnitudesDiffering = c.magnitudesDiffering;
    grade.largestDifference = c.largestDifference;
    grade.firstSample = std::move(c.firstSample);
    grade.firstMagnitude = std::move(c.firstMagnitude);
    grade.lines = std::move(c.lines);
    grade.withinTolerance = c.someWithin;
}

}  // namespace

const char* verdictWord(Verdict verdict)
{
    switch (verdict) {
    case Verdict::identical: return "identical";
    case Verdict::differs: return "differs";
    case Verdict::otherSignal: return "other signal";
    case Verdict::unreadable: return "unreadable";
    case Verdict::missing: break;
    }
    return "missing";
}

Expected<Assignment, std::string> readAssignment(std::string_view bytes, const NumberText::NumberSettings& settings)
{
    using Result = Expected<Assignment, std::string>;
    const auto read = SignalFileReader::readSignalFile(bytes, settings);
    if (!read) return Result::failure(SignalFileReader::describe(read.error()));
    // Keeps the number form the file was actually read in, which may differ from the settings
    // passed in.
    return Assignment{read->file.terms, read->noOfSample, read->samplingFrequency, read->used};
}

Grader::Grader(Options options, int threads) : options_(std::move(options)), cache_(threads) {}

Grade Grader::unreadable(std::string reason) { return unreadableAt(0, reason); }

// The terms are not part of the key, so they must be what the equation text reads as under the
// given settings. Refusals are kept like runs, so a header that fails is not run again. The
// reference holds until a later call clears the map; adding entries does not move existing ones.
const Grader::ExpectedRun& Grader::expectedFile(const std::string& equation, const Terms::TermList& terms,
                                                const std::string& samplingFrequency, const std::string& noOfSample,
                                                const NumberText::NumberSettings& used)
{
    const std::string key = keyOf(equation, samplingFrequency, noOfSample, used);
    if (const auto found = expected_.find(key); found != expected_.end()) return found->second;
    // Checked only after the lookup has failed, so a header already kept never empties the map.
    // Everything is dropped at once, and headers that come up again are simply run again.
    if (expected_.size() >= kKeptHeaders) expected_.clear();

    const auto make = [&]() -> ExpectedRun {
        if (terms.size() > static_cast<std::size_t>(kCapacity)) {
            return ExpectedRun::failure({1, "The equation has more than 1001 terms."});
        }
        const ResultFile::HeaderTexts header{equation, samplingFrequency, noOfSample};
        const auto run = AnalysisFlow::analyse(terms, header, used, &cache_);
        if (!run) return ExpectedRun::failure({ResultCheck::lineOf(run.error().input), run.error().message});
        // Read back as a handed-in file is, so that both are split into lines and numbers alike.
        auto read = ResultFileReader::readHandedInSignal(run->fileText, used);
        // The fingerprint is taken of the written text and not of the split lines, so that it can
        // be held against the raw bytes of a handed-in file.
        ExpectedFile file{std::move(read.value().handedIn.file.lines), std::move(read.value().values),
                          run->run.noOfSample, run->run.samplingFrequency, fingerprintOf(run->fileText)};
        return file;
    };
    return expected_.emplace(key, make()).first->second;
}

// Without an assignment in the options the pointer is null, and the file is graded against its own
// header alone.
Grade Grader::grade(std::string_view bytes) { return grade(bytes, options_.assignment ? &*options_.assignment : nullptr); }

Grade Grader::grade(std::string_view bytes, const Assignment* assignment)
{
    // The options' settings are only where reading starts; from here on read->used, the form the
    // file turned out to have, is what counts.
    const auto read = ResultFileReader::readHandedInSignal(bytes, options_.settings);
    if (!read) return unreadableAt(read.error().line, read.error().reason);
    const ResultFileReader::ReadResult& file = read->handedIn.file;
    const auto& expected =
        expectedFile(file.equation, read->terms, file.samplingFrequency, file.noOfSample, read->used);
    // A header that gives no run ends the grading here, with neither notes nor counts.
    if (!expected) return unreadableAt(expected.error().line, expected.error().reason);

    Grade grade;
    grade.notes = read->notes();
    grade.equation = file.equation;
    grade.samplingFrequency = file.samplingFrequency;
    grade.noOfSample = file.noOfSample;
    grade.signal = signalKey(read->terms, expected->noOfSample, expected->samplingFrequency);
    grade.fingerprint = fingerprintOf(bytes);
    // Compares raw bytes, so it is stricter than the verdict: a file that carries an added byte
    // order mark can be identical in its values and still not be program output.
    grade.programOutput = grade.fingerprint == expected->fingerprint;
    // The file goes first and the run second; swapped, every message would exchange what was found
    // and what was expected.
    Comparison c = compare({file.lines, read->values}, {expected->lines, expected->values},
                           {options_.tolerance, read->used.decimalSeparator}, read->handedIn);
    takeCounts(grade, c);
    // The notes are added before any verdict is chosen, so a file with a broken layout or another
    // signal keeps them too.
    if (c.someWithin) grade.notes.push_back("within " + options_.toleranceText);
    if (c.notANumberLine != 0) grade.notes.push_back("not a number at line " + std::to_string(c.notANumberLine));
    // Comes before the assignment check, but the counts already taken stay in the grade.
    if (c.layout) {
        grade.verdict = Verdict::unreadable;
        grade.layoutBroken = true;
        grade.errorLine = c.layout->line;
        grade.errorReason = c.layout->reason;
        grade.detail = lineError(grade.errorLine, grade.errorReason);
        return grade;
    }
    if (assignment) {
        if (auto other = otherSignal(*assignment, read->terms, expected->noOfSample, expected->samplingFrequency,
                                     read->used)) {
            grade.verdict = Verdict::otherSignal;
            grade.detail = std::move(*other);
            return grade;
        }
        // std::equal is given no end for the second list. That holds because otherSignal returned
        // nothing, which means both lists have the same length.
        if (!std::equal(read->terms.begin(), read->terms.end(), assignment->terms.begin(), sameTerm)) {
            grade.notes.push_back("terms in another order");
        }
    }
    // firstValue is set with the first value counted as differing, so the detail is empty exactly
    // when the verdict is identical.
    grade.verdict = grade.valuesDiffering > 0 ? Verdict::differs : Verdict::identical;
    grade.detail = std::move(c.firstValue);
    return grade;
}

std::string verdictDetail(const Grade& grade)
{
    if (grade.verdict != Verdict::differs) return grade.detail;
    const std::string counted = std::to_string(grade.valuesDiffering) + " of " + std::to_string(grade.valuesCompared);
    // If one of the two is empty, only samples or only magnitudes differ, and detail already names
    // the first of them.
    if (grade.firstSample.empty() || grade.firstMagnitude.empty()) return counted + " values (first: " + grade.detail + ")";
    return counted + " values (first x[n]: " + grade.firstSample + "; first F[k]: " + grade.firstMagnitude + ")";
}

std::uint64_t fingerprintOf(std::string_view bytes)
{
    // The length is mixed into the hash before the final scrambling, so it affects the whole
    // fingerprint.
    return StableHash::splitMix64(StableHash::fnv1a(bytes) ^ bytes.size());
}

std::string signalOf(const Assignment& assignment)
{
    // Uses the same builder as grade, so the two texts can be compared for equality. An assignment
    // without N or fs shows "?" there and does not equal a graded file's signal, which has both.
    return signalKey(assignment.terms, assignment.noOfSample, assignment.samplingFrequency);
}

int rank(const Grade& grade)
{
    switch (grade.verdict) {
    // The tolerance splits only this verdict: a file that differs ranks 2 even if some of its
    // other values were accepted within the tolerance.
    case Verdict::identical: return grade.withinTolerance ? 1 : 0;
    case Verdict::differs: return 2;
    case Verdict::otherSignal: return 3;
    case Verdict::unreadable: return 4;
    case Verdict::missing: break;
    }
    return 5;
}

}  // namespace Grading
