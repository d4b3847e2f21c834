#include "analysis/parallel_values.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Analysis {

namespace {

// Values into a slot's scratch; publish copies them into the caller's array.
struct ValuesWork : BlockWork {
    ValuesWork(double* target, long n, long perBlock, std::function<double(long)> f, int slots)
        : out(target), count(n), block(perBlock), valueAt(std::move(f)), scratch(static_cast<std::size_t>(slots))
    {
    }
    double* out;  // written only by publish
    long count;
    long block;
    std::function<double(long)> valueAt;
    std::vector<std::vector<double>> scratch;  // taken by a slot when it first computes

    long first(int b) const { return static_cast<long>(b) * block; }
    long size(int b) const { return std::min(block, count - first(b)); }

    void compute(int b, int slot) override
    {
        std::vector<double>& own = scratch[static_cast<std::size_t>(slot)];
        if (own.empty()) own.resize(static_cast<std::size_t>(block));
        for (long i = 0; i < size(b); ++i) {
            own[static_cast<std::size_t>(i)] = valueAt(first(b) + i);
        }
    }

    void publish(int b, int slot) override
    {
        std::copy_n(scratch[static_cast<std::size_t>(slot)].begin(), size(b), out + first(b));
    }
};

}  // namespace

void parallelValues(WorkerPool& pool, double* out, long count, long block, std::function<double(long)> valueAt)
{
    if (count <= 0) return;
    const long blocks = (count + block - 1) / block;
    pool.run(std::make_shared<ValuesWork>(out, count, block, std::move(valueAt), pool.scratchSlots()),
             static_cast<int>(blocks));
}

}  // namespace Analysis
