#pragma once

#include <array>
#include <optional>

#include "analysis/analysis_run.h"
#include "analysis/spectrum.h"
#include "analysis/window_functions.h"

namespace Analysis {

// The spectrum of the last command with its sums and samples, for the views that show more of it:
// the plain spectrum as the command computed it, and each window function's spectrum computed
// once, when first asked for, through the cache's factors.
class KeptSpectrum {
public:
    explicit KeptSpectrum(AnalysisCache* cache = nullptr) : cache_(cache) {}

    void keep(const AnalysisResult& run);
    void forget();

    // Nothing before a command or after forget.
    const Spectrum::Parts* plain() const { return plain_ ? &*plain_ : nullptr; }
    double peak() const { return peak_; }
    // Nothing for WindowFunction::none, with nothing kept, or where the window function leaves no spectrum.
    const Spectrum::Parts* windowed(WindowFunctions::WindowFunction function);

private:
    AnalysisCache* cache_;
    Sequence samples_{};
    std::optional<Spectrum::Parts> plain_;
    double peak_ = 0.0;
    struct WindowedSpectrum {
        bool computed = false;
        std::optional<Spectrum::Parts> parts;
    };
    std::array<WindowedSpectrum, 4> windowed_{};  // by window function
};

}  // namespace Analysis
