#pragma once

#include <cstdint>
#include <vector>

#include "signal/main_state.h"

// A signal's terms as a list, the form in which the equation reader and the terms files hand them
// over; the term table holds the same in its three rows.
namespace Terms {

struct Term {
    double magnitude = 0.0;
    double functionCode = kCos;  // kCos, kSin or kDc
    double period = 0.0;         // stored for DC too

    bool operator==(const Term&) const = default;
};

using TermList = std::vector<Term>;

// Terms 0..inputTerm-1 of a table (inputTerm clamped to the table).
TermList termsOf(const TermArray& inputArray, std::int16_t inputTerm);

// Empties the table and writes the terms into it; refused (tableFull, nothing changed) beyond 1001.
TableStatus replaceTerms(MainState& state, const TermList& terms);

}  // namespace Terms
