#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/worker_pool.h"
#include "signal/main_state.h"

namespace Analysis {

// The sampler with each term's column of values kept for the last fs and N, and the running sums
// of the columns in table order: a table that grew by a term costs one new column. Which columns
// still hold is found by comparing the table's terms with the kept ones bit for bit, so an edit in
// place, a removed term or a wholly different table is never answered from stale columns. The same
// bits as SamplingMath::sampleInput.
class SampleCache {
public:
    std::optional<Sequence> sampleInput(const TermArray& inputArray, std::int16_t inputTerm, std::int16_t noOfSample,
                                        double samplingFrequency, WorkerPool& pool);
    int cachedTerms() const { return static_cast<int>(terms_.size()); }
    void clear();

private:
    using Term = std::array<double, 3>;  // code, magnitude, period

    int keptPrefix(const TermArray& inputArray, int inputTerm) const;
    void resum(int terms);
    void addColumns(const std::vector<Term>& added, WorkerPool& pool);

    int n_ = -1;
    double fs_ = 0.0;
    std::vector<Term> terms_;      // the terms whose columns are kept
    std::vector<double> columns_;  // [term][n], n_ values each
    Sequence sums_{};              // x[n] over all kept terms
};

}  // namespace Analysis
