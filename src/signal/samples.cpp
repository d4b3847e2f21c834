/*
 * Holds a fixed set of example signals, each a term list with its N and fs kept as box text, not
 * numbers.
 */
#include "signal/samples.h"

namespace Sample {

std::optional<Example> builtIn(int index)
{
    switch (index) {
    case 1: return Example{{{4, kDc, 10}}, "20", "5"};
    case 2: return Example{{{1, kDc, 1}, {2, kCos, 4}, {1, kSin, 8}}, "10", "5"};
    case 3: return Example{{{2, kCos, 4}}, "100", "10"};
    case 4: return Example{{{2, kCos, 4}, {2, kCos, 8}, {2, kCos, 12}}, "600", "25"};
    default: return std::nullopt;
    }
}

}  // namespace Sample
