#pragma once

#include <cstdint>

#include "core/vocabulary.h"
#include "signal/terms.h"

enum class [[nodiscard]] TableStatus { ok, outsideTable, tableFull, countOutOfRange };

// The window's state under the original program's names: the term table and the results of the
// last analysis run.
struct MainState {
    TermArray inputArray{};
    std::int16_t inputTerm = 0;  // how many terms of inputArray are in use
    std::int16_t noOfSample = 0;
    double samplingFrequency = 0.0;
    Sequence sampleArray{};
    Sequence dftArray{};

    // Stores one cell; rows 0..2 and terms 0..1000 only. Leaves inputTerm alone.
    TableStatus setInputArray(std::int16_t row, std::int16_t term, double value);
    // Sets the number of terms in use; only 0..1001 is taken, so readers never leave the table.
    TableStatus setInputTerm(std::int16_t count);
    // Writes the term at index inputTerm and counts it; refused (no cell written) on a full table.
    TableStatus appendTerm(double magnitude, double functionCode, double period);
    void clearTerms();
    void clearResults();
    // The results of a run: N, fs and both sequences.
    void storeResults(std::int16_t n, double fs, const Sequence& x, const Sequence& f);
};

// The table as terms and back.
namespace Terms {

// Terms 0..inputTerm-1 of a table (inputTerm clamped to the table).
TermList termsOf(const TermArray& inputArray, std::int16_t inputTerm);

// Empties the table and writes the terms into it; refused (tableFull, nothing changed) beyond 1001.
TableStatus replaceTerms(MainState& state, TermSpan terms);

}  // namespace Terms
