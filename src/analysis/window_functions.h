#pragma once

#include <optional>
#include <string_view>

#include "analysis/spectrum.h"
#include "core/vocabulary.h"

namespace Analysis {
class AnalysisCache;
}

// Window functions in their periodic (DFT-even) forms, and the spectrum of windowed samples
// scaled by the window's coherent gain, so that a tone at a bin keeps its height.
namespace WindowFunctions {

enum class WindowFunction { none, hann, hamming, blackman };

// "Hann", "Hamming", "Blackman"; "None" for none.
const char* nameOf(WindowFunction function);
// hann, hamming or blackman, in any case.
std::optional<WindowFunction> functionNamed(std::string_view name);

// w[i] of an N-point window: 1 for none.
double weight(WindowFunction function, int i, int n);
// Σw[i] / N; 0 for N = 0.
double coherentGain(WindowFunction function, int n);
// A window whose gain is not above this leaves no spectrum.
inline constexpr double kSmallestGain = 1e-12;

// The same transform (through the cache's factors when one is given) of x[i]·w[i], its magnitudes
// divided by the coherent gain. Nothing for N outside 1..1001, or when the gain is not above
// 1e-12 (Hann and Blackman at N = 1 weigh the one sample by 0).
std::optional<Spectrum::Parts> windowed(WindowFunction function, const Sequence& x, int n,
                                        Analysis::AnalysisCache* cache = nullptr);

}  // namespace WindowFunctions
