/*
 * Reads a signal from text and writes it back as text. The reader first checks that the bytes are
 * text, then takes each line as either a box text or a term, and stops at the first problem with
 * its line number. Terms become numbers at once, while the samples and fs entries are checked but
 * kept as text. The settings passed in decide how numbers are read and written, so text written
 * under one decimal separator has to be read under the same one.
 */
#include "signal/terms_file.h"

#include <vector>

#include "core/quoted_input.h"
#include "core/sentence.h"
#include "signal/box_texts.h"
#include "signal/text_lines.h"

namespace TermsFile {
namespace {

using NumberText::ParseError;

constexpr const char* kHeading = "# Karvex Fourier Analysis terms file";

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using TextLines::asciiLowered;

// The line without a "#" comment: no number or kind holds a "#".
std::string_view withoutComment(std::string_view line)
{
    // Without a "#", find gives npos and substr keeps the whole line.
    return TextLines::trimmed(line.substr(0, line.find('#')));
}

// Gives at least one part, even for empty text, so that parts[0] can be read unchecked. "cos:2:4"
// gives three parts and "dc:" gives two, the second empty.
std::vector<std::string_view> fields(std::string_view text)
{
    std::vector<std::string_view> out;
    while (true) {
        const std::size_t colon = text.find(':');
        out.push_back(TextLines::trimmed(text.substr(0, colon)));
        if (colon == std::string_view::npos) return out;
        text.remove_prefix(colon + 1);
    }
}

// what is the value's name in the message, such as "magnitude" or "period".
Expected<double, std::string> number(const char* what, std::string_view text, const NumberText::NumberSettings& settings)
{
    const auto value = NumberText::parseDouble(text, settings);
    if (!value) {
        return Expected<double, std::string>::failure(
            std::string("the ") + what + " " + quotedInput(text) +
            (value.error() == ParseError::outOfRange ? " is too large or too small" : " is not a number"));
    }
    return *value;
}

// Why the analysis would refuse the text of the samples: or fs: line, or nothing.
std::string boxProblem(std::string_view key, std::string_view text, const NumberText::NumberSettings& settings)
{
    // Any key other than samples is read as fs, so the caller must pass one of these two, already
    // lowered.
    if (key == "samples") {
        const auto n = BoxTexts::readNoOfSample(text, settings);
        return n ? std::string() : n.error();
    }
    const auto fs = BoxTexts::readSamplingFrequency(text, settings);
    return fs ? std::string() : fs.error();
}

}  // namespace

Expected<Terms::Term, std::string> readTerm(std::string_view text, const NumberText::NumberSettings& settings)
{
    using Result = Expected<Terms::Term, std::string>;
    const std::vector<std::string_view> parts = fields(TextLines::trimmed(text));
    const std::string kind = asciiLowered(parts[0]);
    Terms::Term term;
    if (kind == "cos" || kind == "sin") {
        term.functionCode = kind == "cos" ? kCos : kSin;
        // A wave needs its period, so exactly three parts are taken: "cos:2" and "cos:2:4:1" are
        // both refused.
        if (parts.size() != 3) {
            return Result::failure("a " + kind + " term reads " + kind + ":magnitude:period");
        }
    } else if (kind == "dc") {
        term.functionCode = kDc;
        if (parts.size() != 2 && parts.size() != 3) {
            return Result::failure("a dc term reads dc:magnitude or dc:magnitude:period");
        }
    } else {
        return Result::failure(quotedInput(parts[0]) + " is not a kind of term (cos, sin or dc)");
    }
    // Each kind accepted above has at least two parts, so parts[1] exists.
    const auto magnitude = number("magnitude", parts[1], settings);
    if (!magnitude) return Result::failure(magnitude.error());
    term.magnitude = *magnitude;
    // A dc term without a period keeps the default of 0.0, which termsFileText leaves out again on
    // saving.
    if (parts.size() == 3) {
        const auto period = number("period", parts[2], settings);
        if (!period) return Result::failure(period.error());
        term.period = *period;
    }
    return term;
}

Expected<SignalFile, ReadError> readTermsFile(std::string_view bytes, const NumberText::NumberSettings& settings)
{
    using Result = Expected<SignalFile, ReadError>;
    // Removed before the lines are split, as it would otherwise stick to the first kind or key and
    // make it unknown. It holds no LF, so the line numbers do not shift.
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    if (const int line = TextLines::firstLineNotText(bytes); line != 0) {
        return Result::failure({line, "this is not text (a NUL byte or bytes that are not UTF-8)"});
    }
    SignalFile file;
    const std::vector<std::string_view> lines = TextLines::splitLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Counts blank and comment lines too, so that the number matches what an editor shows.
        const int number = static_cast<int>(i) + 1;
        const std::string_view line = withoutComment(lines[i]);
        if (line.empty()) continue;
        // A line without a colon is a key as a whole: "samples" alone goes on with an empty text,
        // which boxProblem then judges.
        const std::size_t colon = line.find(':');
        const std::string key = asciiLowered(TextLines::trimmed(line.substr(0, colon)));
        if (key == "samples" || key == "fs") {
            std::optional<std::string>& box = key == "samples" ? file.noOfSample : file.samplingFrequency;
            // The box is set only once its text has passed the check, so a value here means that
            // an earlier line gave the same key.
            if (box) {
                return Result::failure({number, key + ": is given twice"});
            }
            const std::string_view text =
                colon == std::string_view::npos ? std::string_view{} : TextLines::trimmed(line.substr(colon + 1));
            // Read as the analysis reads its box, so that a file either program opens is one it can run.
            if (const std::string problem = boxProblem(key, text, settings); !problem.empty()) {
                return Result::failure({number, problem});
            }
            // Copied, because text only points into bytes, which belongs to the caller.
            box = std::string(text);
            continue;
        }
        auto term = readTerm(line, settings);
        if (!term) {
            return Result::failure({number, term.error()});
        }
        // Tested before the term is added, so the 1001st is taken and the 1002nd is refused with
        // its own line number.
        if (file.terms.size() == static_cast<std::size_t>(kCapacity)) {
            return Result::failure({number, "a signal holds at most 1001 terms"});
        }
        file.terms.push_back(term.value());
    }
    if (file.terms.empty()) {
        return Result::failure({0, "the file holds no terms"});
    }
    return file;
}

SignalFile withBoxTextsIn(SignalFile file, const NumberText::NumberSettings& read,
                          const NumberText::NumberSettings& own)
{
    // Only the decimal separators are compared; other differences between the settings leave the
    // texts alone.
    if (read.decimalSeparator == own.decimalSeparator) {
        return file;  // read in the user's own form: the texts stay as written
    }
    for (std::optional<std::string>* box : {&file.noOfSample, &file.samplingFrequency}) {
        if (!*box) continue;
        // A text that does not parse under read stays as written.
        if (const auto value = NumberText::parseDouble(**box, read)) {
            *box = NumberText::exactText(*value, own.decimalSeparator);
        }
    }
    return file;
}

std::string termsFileText(const SignalFile& file, const NumberText::NumberSettings& settings)
{
    const std::string& point = settings.decimalSeparator;
    std::string out = std::string(kHeading) + "\n";
    for (const Terms::Term& term : file.terms) {
        const bool dc = isDc(term.functionCode);
        // A code that is neither DC nor kCos is written as sin.
        out += dc ? "dc:" : term.functionCode == kCos ? "cos:" : "sin:";
        out += NumberText::exactText(term.magnitude, point);
        // A DC term's period plays no part in the signal, but the table keeps it.
        if (!dc || term.period != 0.0) {
            // A dc term of magnitude 1 is written "dc:1" with period 0 and "dc:1:10" with period
            // 10. Waves get their period even when it is 0, since readTerm demands three parts.
            out += ':';
            out += NumberText::exactText(term.period, point);
        }
        out += '\n';
    }
    // The box texts go out unchanged, not reformatted under settings.
    if (file.noOfSample) out += "samples:" + *file.noOfSample + "\n";
    if (file.samplingFrequency) out += "fs:" + *file.samplingFrequency + "\n";
    return out;
}

std::string describe(const ReadError& error)
{
    return Sentence::atLine(error.line, error.reason);
}

}  // namespace TermsFile
