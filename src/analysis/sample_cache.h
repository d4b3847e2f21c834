#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/worker_pool.h"
#include "core/vocabulary.h"
#include "signal/terms.h"

namespace Analysis {

// The sampler with each term's column of values kept for the last fs, and the running sums of the
// columns in table order: a table that grew by a term costs one new column. A term's value at
// sample n does not depend on N, so the columns serve every N up to the longest computed and grow
// when N does. Which columns still hold is found by comparing the table's terms with the kept
// ones bit for bit, so an edit in place, a removed term or a wholly different table is never
// answered from stale columns. The same bits as SamplingMath::sampleInput.
class SampleCache {
public:
    std::optional<Sequence> sampleInput(Terms::TermSpan terms, std::int16_t noOfSample, double samplingFrequency,
                                        WorkerPool& pool);
    int cachedTerms() const { return static_cast<int>(terms_.size()); }
    int cachedSamples() const { return length_; }
    void clear();

    using Term = std::array<double, 3>;  // code, magnitude, period

private:
    int keptPrefix(Terms::TermSpan terms) const;
    void resum();
    // Values of samples [begin, end) of the terms from `first` on, and their sums.
    void compute(std::size_t first, int begin, int end, WorkerPool& pool);

    double fs_ = 0.0;
    bool valid_ = false;
    int length_ = 0;               // samples per column
    std::vector<Term> terms_;      // the terms whose columns are kept
    std::vector<double> columns_;  // [term][n], kCapacity values reserved per term
    Sequence sums_{};              // x[n] over all kept terms; 0 from length_ on
};

}  // namespace Analysis
