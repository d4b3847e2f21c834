#include "flow/analysis_flow.h"

namespace AnalysisFlow {
namespace {

// A line break pasted around N or fs reads as a blank, but the header holds each text on one line:
// the breaks at either end go, everything else stays as typed.
std::string withoutLineBreaksAround(std::string text)
{
    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    while (!text.empty() && isBreak(text.back())) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && isBreak(text[start])) ++start;
    return text.substr(start);
}

}  // namespace

Expected<Outcome, Analysis::AnalysisError> analyse(Terms::TermSpan terms, const ResultFile::HeaderTexts& header,
                                                   const NumberText::NumberSettings& settings,
                                                   Analysis::AnalysisCache* cache)
{
    using Result = Expected<Outcome, Analysis::AnalysisError>;
    auto run = Analysis::runAnalysis(terms, header.noOfSample, header.samplingFrequency, settings, cache);
    if (!run) {
        return Result::failure(run.error());
    }
    Outcome outcome{std::move(run.value()), {}};
    ResultFile::HeaderTexts written = header;
    written.noOfSample = withoutLineBreaksAround(header.noOfSample);
    written.samplingFrequency = withoutLineBreaksAround(header.samplingFrequency);
    outcome.fileText = ResultFile::resultFileText(written, outcome.run.noOfSample, outcome.run.sampleArray,
                                                  outcome.run.dftArray, settings);
    return outcome;
}

}  // namespace AnalysisFlow
