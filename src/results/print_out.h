#pragma once

#include <cstdint>
#include <string>

#include "core/vocabulary.h"
#include "numbers/number_text.h"
#include "signal/terms.h"

namespace printOut {

// The terms as one line, e.g. "1 + 2COS(2πn/4) + 1SIN(2πn/8)".
std::string printEquation(Terms::TermSpan terms, const NumberText::NumberSettings& settings);

// " x[n] = { 2.00 , ...... + repeat term } " of x (Domain::time) or the same for F[k] of f.
std::string printResponse(const Sequence& x, const Sequence& f, std::int16_t noOfSample, Domain domain,
                          const NumberText::NumberSettings& settings);

}  // namespace printOut
