#include "flow/result_check.h"

#include <algorithm>

#include "core/sentence.h"
#include "flow/analysis_flow.h"
#include "results/result_file_reader.h"
#include "signal/terms.h"

namespace ResultCheck {
namespace {

using Result = Expected<std::vector<LineDifference>, CheckError>;

constexpr int kEquationLine = 1;
constexpr int kSamplingFrequencyLine = 2;
constexpr int kNoOfSampleLine = 3;

Result refuse(int line, std::string reason) { return Result::failure(CheckError{line, std::move(reason)}); }

int lineOf(Analysis::AnalysisError::Input input)
{
    switch (input) {
    case Analysis::AnalysisError::Input::noOfSample: return kNoOfSampleLine;
    case Analysis::AnalysisError::Input::samplingFrequency: return kSamplingFrequencyLine;
    case Analysis::AnalysisError::Input::terms: return kEquationLine;
    }
    return kEquationLine;
}

}  // namespace

Result checkResultFile(std::string_view bytes, const NumberText::NumberSettings& settings)
{
    const auto signal = ResultFileReader::readResultSignal(bytes, settings);
    if (!signal) {
        return refuse(signal.error().line, signal.error().reason);
    }
    const ResultFileReader::ReadResult& file = signal->file;
    MainState table;
    if (Terms::replaceTerms(table, signal->terms) != TableStatus::ok) {
        return refuse(kEquationLine, "The equation has more than 1001 terms.");
    }
    const ResultFile::HeaderTexts header{file.equation, file.samplingFrequency, file.noOfSample};
    const auto run = AnalysisFlow::analyse(table.inputArray, table.inputTerm, header, settings);
    if (!run) {
        return refuse(lineOf(run.error().input), run.error().message);
    }

    // The fresh file is read as the checked one is, so that both are split into lines alike.
    const std::vector<std::string> expected = ResultFileReader::readResultFile(run->fileText)->lines;
    const std::vector<std::string>& actual = file.lines;
    std::vector<LineDifference> differences;
    const std::size_t count = std::max(expected.size(), actual.size());
    for (std::size_t i = 0; i < count; ++i) {
        const bool inFile = i < actual.size();
        const bool inRun = i < expected.size();
        if (inFile && inRun && actual[i] == expected[i]) {
            continue;
        }
        differences.push_back({static_cast<int>(i + 1), inFile ? actual[i] : std::string(),
                               inRun ? expected[i] : std::string(), inFile, inRun});
    }
    return differences;
}

std::string describe(const CheckError& error)
{
    return Sentence::atLine(error.line, error.reason);
}

}  // namespace ResultCheck
