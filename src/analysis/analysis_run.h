#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/analysis_cache.h"
#include "analysis/dft_math.h"
#include "core/expected.h"
#include "core/vocabulary.h"
#include "numbers/number_text.h"
#include "signal/terms.h"

namespace Analysis {

// N, fs and both sequences of one run.
struct AnalysisResult {
    std::int16_t noOfSample = 0;
    double samplingFrequency = 0.0;
    Sequence sampleArray{};
    Sequence dftArray{};
    DFTMath::Sums sums{};  // the transform's sums behind dftArray
};

struct AnalysisError {
    // The input that breaks a limit: the N text, the fs text, or the terms (with fs for a period).
    enum class Input { noOfSample, samplingFrequency, terms };
    std::string message;  // for the user: which input and why
    Input input = Input::terms;
    int term = 0;  // 1-based number of the one term that breaks a limit, 0 for none in particular
};

// Reads N and fs from their texts and computes both sequences; checks every limit first, so that a
// refused run has changed nothing. With a cache, what it keeps from earlier runs is reused (the
// results are the same to the bit either way).
Expected<AnalysisResult, AnalysisError> runAnalysis(Terms::TermSpan terms, std::string_view noOfSampleText,
                                                    std::string_view samplingFrequencyText,
                                                    const NumberText::NumberSettings& settings,
                                                    AnalysisCache* cache = nullptr);

}  // namespace Analysis
