/*
 * Turns the texts of N and fs and a term table into samples and their spectrum. N, fs, the table's
 * size and each term's period are checked in that order, and the first failure ends the run with
 * an error naming the input. computeResult then samples the terms and transforms those samples,
 * through the cache if one is given, and returns a result only when both sequences are finite.
 */
#include "analysis/analysis_run.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

#include "analysis/dft_math.h"
#include "analysis/sampling_math.h"
#include "signal/box_texts.h"

namespace Analysis {
namespace {

using Result = Expected<AnalysisResult, AnalysisError>;

using Input = AnalysisError::Input;

Result refuse(std::string message, Input input = Input::terms, int term = 0)
{
    return Result::failure(AnalysisError{std::move(message), input, term});
}

bool allFinite(const Sequence& values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

const char* functionName(double code) { return code == kCos ? "COS" : "SIN"; }

// Both sequences of a run whose inputs have been checked.
Result computeResult(Terms::TermSpan terms, std::int16_t n, double fs, AnalysisCache* cache);

}  // namespace

Result runAnalysis(Terms::TermSpan terms, std::string_view noOfSampleText,
                   std::string_view samplingFrequencyText, const NumberText::NumberSettings& settings,
                   AnalysisCache* cache)
{
    const auto n = BoxTexts::readNoOfSample(noOfSampleText, settings);
    if (!n) {
        return refuse(n.error() + ".", Input::noOfSample);
    }
    const auto fs = BoxTexts::readSamplingFrequency(samplingFrequencyText, settings);
    if (!fs) {
        return refuse(fs.error() + ".", Input::samplingFrequency);
    }
    if (terms.size() > static_cast<std::size_t>(kCapacity)) {
        return refuse("The term table is damaged: it counts " + std::to_string(terms.size()) + " terms.");
    }
    if (*n > 0) {
        for (std::size_t t = 0; t < terms.size(); ++t) {
            const double code = terms[t].functionCode;
            // The product is tested, not its factors, so that a nonzero period and fs whose
            // product underflows are refused too: 1e-200 times 1e-200 gives 0. DC terms pass
            // whatever their period.
            if (!isDc(code) && terms[t].period * *fs == 0.0) {
                // With fs = 0 the error points at fs, since no period could help, but it still
                // carries the number of the first term affected.
                return refuse("Term " + std::to_string(t + 1) + " (" + functionName(code) +
                              ") cannot be sampled: its period times the sampling frequency is 0.",
                              *fs == 0.0 ? Input::samplingFrequency : Input::terms, static_cast<int>(t) + 1);
            }
        }
    }

    try {
        // Exceptions end here as refusals. bad_alloc has to be caught first, because the handler
        // for std::exception would match it as well.
        return computeResult(terms, *n, *fs, cache);
    } catch (const std::bad_alloc&) {
        return refuse("The analysis ran out of memory; nothing was changed.");
    } catch (const std::exception& e) {
        return refuse(std::string("The analysis failed (") + e.what() + "); nothing was changed.");
    }
}

namespace {

Result computeResult(Terms::TermSpan terms, std::int16_t n, double fs, AnalysisCache* cache)
{
    AnalysisResult result;
    result.noOfSample = n;
    result.samplingFrequency = fs;
    const auto samples = cache != nullptr ? cache->sampleInput(terms, n, fs) : SamplingMath::sampleInput(terms, n, fs);
    if (!samples || !allFinite(*samples)) {
        return refuse("The samples of this signal leave the range of numbers; use smaller magnitudes or less extreme periods.");
    }
    result.sampleArray = *samples;
    const auto spectrum = cache != nullptr ? cache->calculateDFT(result.sampleArray, n, &result.sums)
                                           : DFTMath::calculateDFT(result.sampleArray, n, &result.sums);
    // Finite samples do not ensure a finite spectrum, as the running sums are floats: with N = 1,
    // a sample of 1e39 exceeds the float maximum of about 3.4e38 and its sum becomes infinite.
    if (!spectrum || !allFinite(*spectrum)) {
        return refuse("The spectrum of this signal leaves the range of the transform; use smaller magnitudes.");
    }
    result.dftArray = *spectrum;
    return result;
}

}  // namespace

}  // namespace Analysis
