#pragma once

#include <cstring>
#include <span>

// Equality to the bit, the test of every cache that keeps values for their inputs: -0.0 and 0.0
// differ, and a NaN equals the same NaN.
namespace BitEquality {

inline bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Values side by side, such as terms (code, magnitude, period) or whole tables of them.
inline bool sameBits(std::span<const double> a, std::span<const double> b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

}  // namespace BitEquality
