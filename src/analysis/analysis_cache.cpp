/*
 * Answers the two steps of an analysis, sampling and transform, from what earlier calls left
 * behind. A transform is first looked up whole in kept_; on a miss transform_ computes it and a
 * result is kept for the next call. With caching off, both steps bypass the stores.
 */
#include "analysis/analysis_cache.h"

#include "analysis/dft_math.h"
#include "analysis/sampling_math.h"

namespace Analysis {

std::optional<Sequence> AnalysisCache::sampleInput(Terms::TermSpan terms, std::int16_t noOfSample,
                                                   double samplingFrequency)
{
    if (!caching_) return SamplingMath::sampleInput(terms, noOfSample, samplingFrequency, *pool_);
    try {
        return samples_.sampleInput(terms, noOfSample, samplingFrequency, *pool_);
    } catch (...) {
        clear();  // columns half computed are never answered from
        throw;
    }
}

std::optional<Sequence> AnalysisCache::calculateDFT(const Sequence& x, std::int16_t noOfSample, DFTMath::Sums* sums)
{
    if (!caching_) return DFTMath::calculateDFT(x, noOfSample, *pool_, sums);
    if (auto kept = kept_.find(x, noOfSample, sums)) {
        return kept;
    }
    try {
        // The sums are collected even when the caller wants none, so that they can be kept with
        // the result.
        DFTMath::Sums formed;
        auto f = transform_.calculateDFT(x, noOfSample, *pool_, &formed);
        if (f) {
            kept_.keep(x, noOfSample, *f, formed);
            if (sums != nullptr) {
                *sums = formed;
            }
        }
        return f;
    } catch (...) {
        clear();
        throw;
    }
}

void AnalysisCache::setCaching(bool on)
{
    caching_ = on;
    // Caching switched on again therefore starts empty.
    if (!on) clear();
}

void AnalysisCache::clear()
{
    samples_.clear();
    transform_.clear();
    kept_.clear();
}

}  // namespace Analysis
