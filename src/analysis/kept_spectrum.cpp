/*
 * Holds one run's spectrum and derives windowed ones from its samples on request. Both keep and
 * forget empty the windowed entries, which would otherwise describe an earlier run.
 */
#include "analysis/kept_spectrum.h"

namespace Analysis {

void KeptSpectrum::keep(const AnalysisResult& run)
{
    samples_ = run.sampleArray;
    plain_ = Spectrum::Parts{run.noOfSample, run.dftArray, run.sums};
    peak_ = Spectrum::peakOf(*plain_);
    windowed_ = {};
}

void KeptSpectrum::forget()
{
    plain_.reset();
    peak_ = 0.0;
    windowed_ = {};
}

const Spectrum::Parts* KeptSpectrum::windowed(WindowFunctions::WindowFunction function)
{
    if (!plain_ || function == WindowFunctions::WindowFunction::none) {
        return nullptr;
    }
    WindowedSpectrum& spectrum = windowed_[static_cast<std::size_t>(function)];
    // The flag is separate from parts so that a window without a spectrum is not tried again.
    if (!spectrum.computed) {
        spectrum.parts = WindowFunctions::windowed(function, samples_, plain_->noOfSample, cache_);
        spectrum.computed = true;
    }
    return spectrum.parts ? &*spectrum.parts : nullptr;
}

}  // namespace Analysis
