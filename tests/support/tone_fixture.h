#pragma once

#include <cmath>
#include <numbers>

#include "core/vocabulary.h"

namespace fixtures {

// amplitude·cos(2π·cycles·n/N + shift) for n < N, zeros after: a tone at bin `cycles` when that is
// a whole number, between bins when it is not.
inline Sequence tone(double amplitude, double cycles, int n, double shift = 0.0)
{
    Sequence x{};
    for (int i = 0; i < n; ++i) {
        x[static_cast<std::size_t>(i)] = amplitude * std::cos(2.0 * std::numbers::pi * cycles * i / n + shift);
    }
    return x;
}

}  // namespace fixtures
