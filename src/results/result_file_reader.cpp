#include "results/result_file_reader.h"

#include <array>
#include <cmath>
#include <tuple>

#include "core/sentence.h"
#include "numbers/either_form.h"
#include "results/result_file.h"
#include "signal/equation_reader.h"
#include "signal/text_lines.h"

namespace ResultFileReader {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kNotCrLf = "the line does not end in CR LF";

// The lines without their ends, and what the ends were like. The last line may be left open.
std::optional<ReadError> splitInto(std::string_view bytes, HandedIn& handedIn)
{
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        handedIn.byteOrderMark = true;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    if (const int line = TextLines::firstLineNotText(bytes); line != 0) {
        return ReadError{line, "this is not text (a NUL byte or bytes that are not UTF-8)"};
    }
    std::optional<bool> crLf;  // how the first ended line ends; the others must end alike
    std::vector<std::string>& lines = handedIn.file.lines;
    for (std::string_view line : TextLines::splitLines(bytes)) {
        const int number = static_cast<int>(lines.size()) + 1;
        const bool ended = line.data() + line.size() < bytes.data() + bytes.size();
        const bool cr = !line.empty() && line.back() == '\r';
        if (!ended) {
            handedIn.noFinalLineEnd = true;
            if (cr && crLf.value_or(true)) line.remove_suffix(1);  // the CR of a CR LF cut short
        } else {
            if (!crLf) crLf = cr;
            if (*crLf != cr) {
                return ReadError{number, cr ? "the line ends in CR LF where the lines before it end in LF alone"
                                            : std::string(kNotCrLf)};
            }
            if (cr) line.remove_suffix(1);
        }
        if (line.find('\r') != std::string_view::npos) {
            return ReadError{number, "the line holds a CR of its own"};
        }
        lines.emplace_back(line);
    }
    handedIn.lfEndings = crLf && !*crLf;
    return std::nullopt;
}

constexpr std::array<std::string_view, 3> kLabels{ResultFile::kEquationLabel, ResultFile::kSamplingFrequencyLabel,
                                                   ResultFile::kNoOfSampleLabel};
constexpr std::size_t kHeaderLines = kLabels.size();

ReadError notAResultFile(std::size_t index)
{
    return ReadError{static_cast<int>(index) + 1,
                     "this is not a result file: the line should start with \"" + std::string(kLabels[index]) + "\""};
}

std::optional<ReadError> readHeader(ReadResult& result)
{
    std::array<std::string*, kHeaderLines> fields{&result.equation, &result.samplingFrequency, &result.noOfSample};
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        if (i >= result.lines.size() || result.lines[i].rfind(kLabels[i], 0) != 0) {
            return notAResultFile(i);
        }
        *fields[i] = result.lines[i].substr(kLabels[i].size());
    }
    return std::nullopt;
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
    if (lfEndings) notes.emplace_back("LF line endings");
    if (noFinalLineEnd) notes.emplace_back("missing final line end");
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
    HandedIn handedIn;
    if (auto error = splitInto(bytes, handedIn)) return Expected<HandedIn, ReadError>::failure(std::move(*error));
    if (auto error = readHeader(handedIn.file)) return Expected<HandedIn, ReadError>::failure(std::move(*error));
    return handedIn;
}

Expected<ReadResult, ReadError> readResultFile(std::string_view bytes)
{
    using Result = Expected<ReadResult, ReadError>;
    HandedIn handedIn;
    if (auto error = splitInto(bytes, handedIn)) return Result::failure(std::move(*error));
    const int lineCount = static_cast<int>(handedIn.file.lines.size());
    if (handedIn.lfEndings) return Result::failure({1, std::string(kNotCrLf)});
    if (handedIn.noFinalLineEnd) return Result::failure({lineCount, std::string(kNotCrLf)});
    if (handedIn.byteOrderMark) return Result::failure(notAResultFile(0));
    if (auto error = readHeader(handedIn.file)) return Result::failure(std::move(*error));
    return std::move(handedIn.file);
}

bool startsAsResultFile(std::string_view bytes)
{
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
