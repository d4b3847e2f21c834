#pragma once

#include <cstdint>
#include <string>

#include "analysis/analysis_run.h"
#include "core/expected.h"
#include "numbers/number_text.h"
#include "results/result_file.h"
#include "signal/terms.h"

// One analysis as the window and the command-line tool both run it: from the terms and the
// texts of the three boxes to the run's sequences and the result file's text.
namespace AnalysisFlow {

struct Outcome {
    Analysis::AnalysisResult run;
    std::string fileText;  // UTF-8, lines ended by CR LF
};

// N and fs are read from header.noOfSample and header.samplingFrequency; the header goes into the
// file as it stands, but for line breaks around N and fs (a pasted cell's), which its lines cannot hold. Every limit is checked first, so that a refused run has produced nothing.
// The cache, if any, is handed to the run.
Expected<Outcome, Analysis::AnalysisError> analyse(Terms::TermSpan terms, const ResultFile::HeaderTexts& header,
                                                   const NumberText::NumberSettings& settings,
                                                   Analysis::AnalysisCache* cache = nullptr);

}  // namespace AnalysisFlow
