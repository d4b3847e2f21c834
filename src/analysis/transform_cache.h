#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/dft_math.h"
#include "analysis/worker_pool.h"
#include "core/vocabulary.h"

namespace Analysis {

// The cosines and sines of every (k, i) at one N, tiled for the transform's inner loop: kRows
// values of k side by side, for each i first their cosines, then their sines.
struct TwiddleTable {
    static constexpr int kRows = 8;
    int n = 0;
    int tiles = 0;
    std::vector<double> values;

    std::size_t offset(int k, int i) const
    {
        return (static_cast<std::size_t>(k / kRows) * n + i) * (2 * kRows) + k % kRows;
    }
    std::size_t tileSize() const { return static_cast<std::size_t>(n) * 2 * kRows; }
};

// The transform with the factors of the last N kept, the same bits as DFTMath::calculateDFT.
class TransformCache {
public:
    std::optional<Sequence> calculateDFT(const Sequence& x, std::int16_t noOfSample, WorkerPool& pool,
                                         DFTMath::Sums* sums = nullptr);
    int cachedN() const { return valid_ ? table_->n : 0; }
    // Forgets the factors; the buffer stays for the next N.
    void clear() { valid_ = false; }

private:
    void fill(int n, WorkerPool& pool);

    // One buffer for the cache's life: freeing and taking 16 MiB again leaves holes in the heap
    // that stay resident.
    std::shared_ptr<TwiddleTable> table_;
    bool valid_ = false;
};

}  // namespace Analysis
