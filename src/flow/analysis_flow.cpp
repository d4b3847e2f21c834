#include "flow/analysis_flow.h"

namespace AnalysisFlow {

Expected<Outcome, Analysis::AnalysisError> analyse(const TermArray& inputArray, std::int16_t inputTerm,
                                                   const ResultFile::HeaderTexts& header,
                                                   const NumberText::NumberSettings& settings,
                                                   Analysis::AnalysisCache* cache)
{
    using Result = Expected<Outcome, Analysis::AnalysisError>;
    auto run = Analysis::runAnalysis(inputArray, inputTerm, header.noOfSample, header.samplingFrequency, settings,
                                       cache);
    if (!run) {
        return Result::failure(run.error());
    }
    Outcome outcome{std::move(run.value()), {}};
    outcome.fileText = ResultFile::resultFileText(header, outcome.run.noOfSample, outcome.run.sampleArray,
                                                  outcome.run.dftArray, settings);
    return outcome;
}

}  // namespace AnalysisFlow
