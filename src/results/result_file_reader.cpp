#include "results/result_file_reader.h"

#include <array>

#include "core/sentence.h"
#include "results/result_file.h"
#include "signal/equation_reader.h"
#include "signal/text_lines.h"

namespace ResultFileReader {

Expected<ReadResult, ReadError> readResultFile(std::string_view bytes)
{
    using Result = Expected<ReadResult, ReadError>;
    if (const int line = TextLines::firstLineNotText(bytes); line != 0) {
        return Result::failure({line, "this is not text (a NUL byte or bytes that are not UTF-8)"});
    }
    ReadResult result;
    for (std::string_view line : TextLines::splitLines(bytes)) {
        const int number = static_cast<int>(result.lines.size()) + 1;
        const bool endsInLf = line.data() + line.size() < bytes.data() + bytes.size();
        if (!endsInLf || line.empty() || line.back() != '\r') {
            return Result::failure({number, "the line does not end in CR LF"});
        }
        line.remove_suffix(1);
        if (line.find('\r') != std::string_view::npos) {
            return Result::failure({number, "the line holds a CR of its own"});
        }
        result.lines.emplace_back(line);
    }

    constexpr std::array<std::string_view, 3> labels{ResultFile::kEquationLabel, ResultFile::kSamplingFrequencyLabel,
                                                     ResultFile::kNoOfSampleLabel};
    std::array<std::string*, 3> fields{&result.equation, &result.samplingFrequency, &result.noOfSample};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (i >= result.lines.size() || result.lines[i].rfind(labels[i], 0) != 0) {
            return Result::failure(
                {number, "this is not a result file: the line should start with \"" + std::string(labels[i]) + "\""});
        }
        *fields[i] = result.lines[i].substr(labels[i].size());
    }
    return result;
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

std::string describe(const ReadError& error)
{
    return Sentence::atLine(error.line, error.reason);
}

}  // namespace ResultFileReader
