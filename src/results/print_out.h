#pragma once

#include <cstdint>
#include <string>

#include "numbers/number_text.h"
#include "signal/main_state.h"

namespace printOut {

// The term table as one line, e.g. "1 + 2COS(2πn/4) + 1SIN(2πn/8)". inputTerm is clamped to the table.
std::string printEquation(const TermArray& inputArray, std::int16_t inputTerm,
                          const NumberText::NumberSettings& settings);

// " x[n] = { 2.00 , ...... + repeat term } " (timeDomain -1) or the same for F[k] (timeDomain 0).
std::string printResponse(const Sequence& x, const Sequence& f, std::int16_t noOfSample,
                          std::int16_t timeDomain, const NumberText::NumberSettings& settings);

}  // namespace printOut
