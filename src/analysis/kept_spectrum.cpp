#include "analysis/kept_spectrum.h"

namespace Analysis {

void KeptSpectrum::keep(const AnalysisResult& run)
{
    samples_ = run.sampleArray;
    plain_ = Spectrum::Parts{run.noOfSample, run.dftArray, run.sums};
    peak_ = Spectrum::peakOf(*plain_);
    windows_ = {};
}

void KeptSpectrum::forget()
{
    plain_.reset();
    peak_ = 0.0;
    windows_ = {};
}

const Spectrum::Parts* KeptSpectrum::windowed(Windows::Kind kind)
{
    if (!plain_ || kind == Windows::Kind::none) {
        return nullptr;
    }
    Window& window = windows_[static_cast<std::size_t>(kind)];
    if (!window.computed) {
        window.parts = Windows::windowed(kind, samples_, plain_->noOfSample, cache_);
        window.computed = true;
    }
    return window.parts ? &*window.parts : nullptr;
}

}  // namespace Analysis
