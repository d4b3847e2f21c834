#pragma once

#include <cstdint>
#include <optional>

#include "signal/main_state.h"

namespace DFTMath {

// |X[k]| of the N-point DFT of x[0..N-1] by direct summation with single-precision running sums,
// then repeated periodically up to index 1000. Empty when N lies outside 0..1001.
std::optional<Sequence> calculateDFT(const Sequence& x, std::int16_t noOfSample);

}  // namespace DFTMath
