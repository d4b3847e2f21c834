#pragma once

#include <vector>

#include "analysis/spectrum.h"
#include "analysis/window_functions.h"
#include "results/value_table.h"

namespace SpectrumColumns {

// The spectrum's columns after F[k]: Re and Im, the real and imaginary parts of X[k] = Re + j·Im
// exactly as the transform's single-precision sums hold them (Im is the sine sum negated);
// phase (deg), atan2(Im, Re), empty where undefined; dB, 20·log10(F[k] / peak), empty at and below
// the floor; and, with a window, one named after it holding the windowed magnitudes (empty
// throughout where the window leaves no spectrum).
std::vector<ValueTable::Column> columns(const Spectrum::Parts& plain,
                                        WindowFunctions::WindowFunction function = WindowFunctions::WindowFunction::none,
                                        const Spectrum::Parts* windowed = nullptr);

}  // namespace SpectrumColumns
