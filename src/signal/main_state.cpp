/*
 * Guards writes to the term table and its count, answering a refusal with a TableStatus and no
 * change, and copies terms between that table and a list. A term is one column across the three
 * rows, and only the first inputTerm columns count as terms. Results are stored and cleared apart
 * from the terms.
 */
#include "signal/main_state.h"

#include <algorithm>

// Leaves inputTerm alone, so a value written past the count stays out of termsOf until the count
// is raised.
TableStatus MainState::setInputArray(std::int16_t row, std::int16_t term, double value)
{
    if (row < 0 || row > 2 || term < 0 || term >= kCapacity) {
        return TableStatus::outsideTable;
    }
    inputArray[row][term] = value;
    return TableStatus::ok;
}

TableStatus MainState::setInputTerm(std::int16_t count)
{
    if (count < 0 || count > kCapacity) {
        return TableStatus::countOutOfRange;
    }
    inputTerm = count;
    return TableStatus::ok;
}

TableStatus MainState::appendTerm(double magnitude, double functionCode, double period)
{
    const std::int16_t t = inputTerm;
    if (t < 0 || t >= kCapacity) {
        return TableStatus::tableFull;
    }
    inputArray[kMagnitudeRow][t] = magnitude;
    inputArray[kFunctionCodeRow][t] = functionCode;
    inputArray[kPeriodRow][t] = period;
    inputTerm = static_cast<std::int16_t>(t + 1);
    return TableStatus::ok;
}

void MainState::clearTerms()
{
    for (auto& row : inputArray) {
        row.fill(0.0);
    }
    inputTerm = 0;
}

// noOfSample and samplingFrequency keep their last values; only the two sequences go to 0.
void MainState::clearResults()
{
    sampleArray.fill(0.0);
    dftArray.fill(0.0);
}

void MainState::storeResults(std::int16_t n, double fs, const Sequence& x, const Sequence& f)
{
    noOfSample = n;
    samplingFrequency = fs;
    sampleArray = x;
    dftArray = f;
}

namespace Terms {

TermList termsOf(const TermArray& inputArray, std::int16_t inputTerm)
{
    const int count = std::clamp<int>(inputTerm, 0, kCapacity);
    TermList terms;
    terms.reserve(static_cast<std::size_t>(count));
    for (int t = 0; t < count; ++t) {
        terms.push_back({inputArray[kMagnitudeRow][t], inputArray[kFunctionCodeRow][t], inputArray[kPeriodRow][t]});
    }
    return terms;
}

TableStatus replaceTerms(MainState& state, TermSpan terms)
{
    // Tested before the clear, so a list that is too long leaves the old terms in place and each
    // append below has room.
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
