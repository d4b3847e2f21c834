#pragma once

#include <array>

inline constexpr int kCapacity = 1001;  // terms in the table, and samples in a run

// Rows of the term table.
inline constexpr int kMagnitudeRow = 0;
inline constexpr int kFunctionCodeRow = 1;
inline constexpr int kPeriodRow = 2;

// Function codes, stored as doubles in the function-code row.
inline constexpr double kCos = 1.0;
inline constexpr double kSin = 0.0;
inline constexpr double kDc = -1.0;

// Which terms are constant: every code but COS and SIN is taken as DC, by the sampler and by
// every text that names a term.
inline constexpr bool isDc(double code)
{
    return code != kCos && code != kSin;
}

using TermArray = std::array<std::array<double, kCapacity>, 3>;  // [row][term]
using Sequence = std::array<double, kCapacity>;

// The two sequences of a run: the samples x[n] and the spectrum F[k].
enum class Domain { time, frequency };
