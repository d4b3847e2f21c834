#include "results/result_file_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "core/sentence.h"
#include "files/text_encoding.h"
#include "numbers/either_form.h"
#include "results/result_file.h"
#include "signal/equation_reader.h"
#include "signal/text_lines.h"

namespace ResultFileReader {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kNotCrLf = "the line does not end in CR LF";

// A line as the file has it: its text without the line end, and how it ended.
struct RawLine {
    std::string text;
    bool ended = true;  // by LF; the last line may be left open
    bool crLf = false;  // by CR LF (for a line left open: a CR at its end, which is dropped)
};

// The lines of text that is UTF-8 without NUL bytes, or the line where it is not.
Expected<std::vector<RawLine>, ReadError> rawLines(std::string_view bytes)
{
    using Result = Expected<std::vector<RawLine>, ReadError>;
    if (const int line = TextLines::firstLineNotText(bytes); line != 0) {
        return Result::failure({line, "this is not text (a NUL byte or bytes that are not UTF-8)"});
    }
    std::vector<RawLine> lines;
    for (std::string_view line : TextLines::splitLines(bytes)) {
        RawLine raw;
        raw.ended = line.data() + line.size() < bytes.data() + bytes.size();
        raw.crLf = !line.empty() && line.back() == '\r';
        if (raw.crLf) line.remove_suffix(1);
        raw.text = std::string(line);
        lines.push_back(std::move(raw));
    }
    return lines;
}

std::optional<ReadError> crOfItsOwn(const RawLine& line, std::size_t index)
{
    if (line.text.find('\r') == std::string::npos) return std::nullopt;
    return ReadError{static_cast<int>(index) + 1, "the line holds a CR of its own"};
}

constexpr std::array<std::string_view, 3> kLabels{ResultFile::kEquationLabel, ResultFile::kSamplingFrequencyLabel,
                                                   ResultFile::kNoOfSampleLabel};
constexpr std::size_t kHeaderLines = kLabels.size();

ReadError notAResultFile(std::size_t index)
{
    return ReadError{static_cast<int>(index) + 1,
                     "this is not a result file: the line should start with \"" + std::string(kLabels[index]) + "\""};
}

// The label without its trailing blank: "Equation :", as an editor that drops blanks at line ends
// leaves the line of an empty equation.
std::string_view labelTrimmed(std::string_view label) { return label.substr(0, label.find_last_not_of(' ') + 1); }

std::optional<ReadError> readHeader(ReadResult& result)
{
    std::array<std::string*, kHeaderLines> fields{&result.equation, &result.samplingFrequency, &result.noOfSample};
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        if (i < result.lines.size() && result.lines[i] == labelTrimmed(kLabels[i])) {
            fields[i]->clear();
            continue;
        }
        if (i >= result.lines.size() || result.lines[i].rfind(kLabels[i], 0) != 0) {
            return notAResultFile(i);
        }
        *fields[i] = result.lines[i].substr(kLabels[i].size());
    }
    return std::nullopt;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Blanks and tabs after the text of each line dropped, and which lines had them. The blank that
// ends a header label before an empty field is the program's own, and those of a last line without
// its end may be where the file was cut: dropped, not counted.
std::vector<bool> dropBlanksAtLineEnds(std::vector<RawLine>& lines)
{
    std::vector<bool> dropped(lines.size(), false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& text = lines[i].text;
        std::size_t end = text.size();
        while (end > 0 && isBlank(text[end - 1])) --end;
        if (end == text.size()) continue;
        if (i < kHeaderLines && text == kLabels[i]) continue;
        text.resize(end);
        dropped[i] = lines[i].ended;
    }
    return dropped;
}

// The lines of the layout that an N text gives (3 header lines, 2 blank, N samples, 2 blank, N
// magnitudes), or nothing when the text is no N from 0 to 1001 (digit groups aside).
std::optional<std::size_t> layoutLines(std::string_view noOfSample)
{
    std::size_t n = 0;
    bool digits = false;
    for (const char c : noOfSample) {
        if (c < '0' || c > '9') continue;
        n = n * 10 + static_cast<std::size_t>(c - '0');
        digits = true;
        if (n > 1001) return std::nullopt;
    }
    if (!digits) return std::nullopt;
    return 7 + 2 * n;
}

// Empty lines after the layout's last line dropped (their texts and their ends); true when there
// were any.
bool dropBlankLinesAtEnd(std::vector<std::string>& texts, std::vector<RawLine>& lines, std::string_view noOfSample)
{
    const std::optional<std::size_t> layout = layoutLines(noOfSample);
    if (!layout) return false;
    bool dropped = false;
    while (texts.size() > *layout && texts.back().empty()) {
        texts.pop_back();
        lines.pop_back();
        dropped = true;
    }
    return dropped;
}

// The line ends of a handed-in file: all CR LF or all LF alone, the last one perhaps missing.
std::optional<ReadError> readLineEnds(const std::vector<RawLine>& lines, HandedIn& handedIn)
{
    const std::vector<std::string>& texts = handedIn.file.lines;
    std::optional<bool> crLf;  // how the first ended line ends; the others must end alike
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const RawLine& line = lines[i];
        if (line.ended) {
            if (!crLf) crLf = line.crLf;
            if (*crLf != line.crLf) {
                return ReadError{static_cast<int>(i) + 1,
                                 line.crLf ? "the line ends in CR LF where the lines before it end in LF alone"
                                           : std::string(kNotCrLf)};
            }
        }
        if (texts[i].find('\r') != std::string::npos) {
            return ReadError{static_cast<int>(i) + 1, "the line holds a CR of its own"};
        }
    }
    handedIn.lfEndings = crLf && !*crLf;
    handedIn.noFinalLineEnd = !lines.empty() && !lines.back().ended;
    return std::nullopt;
}

// The text of a handed-in file as UTF-8, its byte order mark (UTF-8 or UTF-16) noted and gone;
// UTF-16 decoded into decoded.
Expected<std::string_view, ReadError> handedInText(std::string_view bytes, HandedIn& handedIn, std::string& decoded)
{
    using Result = Expected<std::string_view, ReadError>;
    if (const auto form = TextEncoding::utf16Of(bytes)) {
        auto text = TextEncoding::utf8FromUtf16(bytes, *form);
        if (!text) return Result::failure({text.error().line, text.error().reason});
        handedIn.utf16 = true;
        decoded = std::move(text.value());
        return std::string_view(decoded);
    }
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        handedIn.byteOrderMark = true;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    return bytes;
}

// A file's numbers read in one form.
struct Reading {
    Expected<Terms::TermList, EquationReader::ReadError> terms;
    bool headerNumbersRead = false;  // fs and N
    std::vector<std::optional<double>> values;
    std::size_t unread = 0;

    bool ok() const { return terms.ok() && headerNumbersRead && unread == 0; }
    // The better of two readings ranks higher.
    auto rank() const { return std::make_tuple(terms.ok(), headerNumbersRead, -static_cast<long>(unread)); }
};

Reading readIn(const ReadResult& file, const NumberText::NumberSettings& settings)
{
    Reading reading{EquationReader::readEquation(file.equation, settings), false, {}, 0};
    reading.headerNumbersRead = NumberText::parseDouble(file.samplingFrequency, settings).ok() &&
                                NumberText::parseInteger(file.noOfSample, settings).ok();
    reading.values.resize(file.lines.size());
    for (std::size_t i = kHeaderLines; i < file.lines.size(); ++i) {
        const auto text = valueText(file.lines[i]);
        if (!text) continue;
        const auto value = NumberText::parseDouble(*text, settings);
        if (value) reading.values[i] = *value;
        reading.unread += !value;
    }
    return reading;
}

NumberText::NumberSettings withDigitGroups(const NumberText::NumberSettings& settings)
{
    NumberText::NumberSettings grouped = settings;
    grouped.groupSizes = {3};
    if (grouped.groupSeparator.empty() || grouped.groupSeparator == grouped.decimalSeparator) {
        grouped.groupSeparator = grouped.decimalSeparator == "," ? "." : ",";
    }
    return grouped;
}

// The digit groups of the file's numbers, so that the fresh run writes them alike: groups where a
// value carries the group separator, none where a value of a thousand or more carries none.
void matchGrouping(const ReadResult& file, const std::vector<std::optional<double>>& values,
                   NumberText::NumberSettings& used)
{
    bool grouped = false;
    bool plain = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!values[i]) continue;
        const bool separator = !used.groupSeparator.empty() &&
                               valueText(file.lines[i])->find(used.groupSeparator) != std::string_view::npos;
        grouped = grouped || separator;
        plain = plain || (!separator && std::fabs(*values[i]) >= 1000.0);
    }
    if (grouped && !plain && used.groupSizes.empty()) used = withDigitGroups(used);
    if (plain && !grouped) used.groupSizes.clear();
}

}  // namespace

std::vector<std::string> HandedIn::notes() const
{
    std::vector<std::string> notes;
    if (byteOrderMark) notes.emplace_back("byte order mark");
    if (utf16) notes.emplace_back("UTF-16");
    if (lfEndings) notes.emplace_back("LF line endings");
    if (noFinalLineEnd) notes.emplace_back("missing final line end");
    if (blankLinesAtEnd) notes.emplace_back("blank line at the end");
    if (blanksAtLineEnds) notes.emplace_back("blanks at line ends");
    return notes;
}

std::vector<std::string> HandedInSignal::notes() const
{
    std::vector<std::string> notes = handedIn.notes();
    if (otherForm) notes.push_back(NumberText::otherFormNote(used));
    return notes;
}

Expected<HandedIn, ReadError> readHandedIn(std::string_view bytes)
{
    using Result = Expected<HandedIn, ReadError>;
    HandedIn handedIn;
    std::string decoded;
    const auto text = handedInText(bytes, handedIn, decoded);
    if (!text) return Result::failure(text.error());
    if (text->empty()) return Result::failure({0, "the file is empty"});
    auto lines = rawLines(*text);
    if (!lines) return Result::failure(lines.error());
    if (!lines->back().ended) handedIn.openLastLine = lines->back().text;
    const std::vector<bool> blanks = dropBlanksAtLineEnds(lines.value());
    handedIn.file.lines.reserve(lines->size());
    for (RawLine& line : lines.value()) handedIn.file.lines.push_back(std::move(line.text));
    if (auto error = readHeader(handedIn.file)) return Result::failure(std::move(*error));
    handedIn.blankLinesAtEnd = dropBlankLinesAtEnd(handedIn.file.lines, lines.value(), handedIn.file.noOfSample);
    const auto kept = blanks.begin() + static_cast<std::ptrdiff_t>(lines->size());
    handedIn.blanksAtLineEnds = std::find(blanks.begin(), kept, true) != kept;
    if (auto error = readLineEnds(*lines, handedIn)) return Result::failure(std::move(*error));
    if (!handedIn.noFinalLineEnd) handedIn.openLastLine.clear();
    return handedIn;
}

Expected<ReadResult, ReadError> readResultFile(std::string_view bytes)
{
    using Result = Expected<ReadResult, ReadError>;
    const bool byteOrderMark = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    const auto lines = rawLines(byteOrderMark ? bytes.substr(kByteOrderMark.size()) : bytes);
    if (!lines) return Result::failure(lines.error());
    ReadResult file;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const RawLine& line = (*lines)[i];
        if (!line.ended || !line.crLf) return Result::failure({static_cast<int>(i) + 1, std::string(kNotCrLf)});
        if (auto error = crOfItsOwn(line, i)) return Result::failure(std::move(*error));
        file.lines.push_back(line.text);
    }
    if (byteOrderMark) return Result::failure(notAResultFile(0));
    if (auto error = readHeader(file)) return Result::failure(std::move(*error));
    return file;
}

bool startsAsResultFile(std::string_view bytes)
{
    if (const auto form = TextEncoding::utf16Of(bytes)) {
        const std::size_t units = ResultFile::kEquationLabel.size();
        if (bytes.size() < 2 + 2 * units) return false;
        const auto start = TextEncoding::utf8FromUtf16(bytes.substr(0, 2 + 2 * units), *form);
        return start && *start == ResultFile::kEquationLabel;
    }
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    return bytes.substr(0, ResultFile::kEquationLabel.size()) == ResultFile::kEquationLabel;
}

Expected<ResultSignal, ReadError> readResultSignal(std::string_view bytes, const NumberText::NumberSettings& settings)
{
    using Result = Expected<ResultSignal, ReadError>;
    auto file = readResultFile(bytes);
    if (!file) {
        return Result::failure(file.error());
    }
    auto terms = EquationReader::readEquation(file->equation, settings);
    if (!terms) {
        return Result::failure({1, EquationReader::describe(terms.error())});
    }
    return ResultSignal{std::move(file.value()), std::move(terms.value())};
}

Expected<HandedInSignal, ReadError> readHandedInSignal(std::string_view bytes,
                                                       const NumberText::NumberSettings& settings)
{
    using Result = Expected<HandedInSignal, ReadError>;
    auto handedIn = readHandedIn(bytes);
    if (!handedIn) return Result::failure(handedIn.error());
    const ReadResult& file = handedIn->file;
    auto either = NumberText::readInEitherForm(settings, [&](const auto& s) { return readIn(file, s); });
    if (!either.result.ok()) {
        // Neither form reads everything: the better reading, the user's own on a tie. Settings
        // without digit groups (C) are tried with them too, for a file from a desktop that has them.
        NumberText::NumberSettings other = NumberText::otherDecimalForm(settings);
        Reading second = readIn(file, other);
        if (second.rank() > either.result.rank()) either = {std::move(second), true, std::move(other)};
        if (settings.groupSizes.empty()) {
            NumberText::NumberSettings grouped = withDigitGroups(settings);
            Reading third = readIn(file, grouped);
            if (third.rank() > either.result.rank()) either = {std::move(third), false, std::move(grouped)};
        }
    }
    matchGrouping(file, either.result.values, either.used);
    Reading& reading = either.result;
    if (!reading.terms) return Result::failure({1, EquationReader::describe(reading.terms.error())});
    return HandedInSignal{std::move(handedIn.value()), std::move(reading.terms.value()), std::move(reading.values),
                          std::move(either.used), either.otherForm};
}

std::optional<std::string_view> valueText(std::string_view line)
{
    if (line.size() < 7 || (line[0] != 'x' && line[0] != 'F') || line[1] != '[') return std::nullopt;
    const std::size_t close = line.find("] = ", 2);
    if (close == std::string_view::npos || close == 2) return std::nullopt;
    for (std::size_t i = 2; i < close; ++i) {
        if (line[i] < '0' || line[i] > '9') return std::nullopt;
    }
    return line.substr(close + 4);
}

std::string describe(const ReadError& error)
{
    return Sentence::atLine(error.line, error.reason);
}

}  // namespace ResultFileReader
