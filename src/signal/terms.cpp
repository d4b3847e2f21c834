/*
 * Converts between the window's table, which keeps magnitude, function code and period in separate
 * rows, and a list with one entry a term.
 */
#include "signal/terms.h"

#include <algorithm>

namespace Terms {

TermList termsOf(const TermArray& inputArray, std::int16_t inputTerm)
{
    // A negative count gives an empty list.
    const int count = std::clamp<int>(inputTerm, 0, kCapacity);
    TermList terms;
    terms.reserve(static_cast<std::size_t>(count));
    for (int t = 0; t < count; ++t) {
        terms.push_back({inputArray[kMagnitudeRow][t], inputArray[kFunctionCodeRow][t], inputArray[kPeriodRow][t]});
    }
    return terms;
}

TableStatus replaceTerms(MainState& state, const TermList& terms)
{
    // Checked before clearing, so that a refusal leaves the old table untouched.
    if (terms.size() > static_cast<std::size_t>(kCapacity)) {
        return TableStatus::tableFull;
    }
    state.clearTerms();
    for (const Term& term : terms) {
        (void)state.appendTerm(term.magnitude, term.functionCode, term.period);
    }
    return TableStatus::ok;
}

}  // namespace Terms
