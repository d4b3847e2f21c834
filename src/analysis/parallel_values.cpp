#include "analysis/parallel_values.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Analysis {

namespace {

// Values into a scratch of the caller's or of the helpers' (each block is computed by at most one
// helper, the one that took it); publish copies them into the caller's array.
struct ValuesWork : BlockWork {
    ValuesWork(double* target, long n, long perBlock, int values, std::function<void(long, double*)> f)
        : out(target), count(n), block(perBlock), width(values), valuesAt(std::move(f)),
          scratch(static_cast<std::size_t>(2 * n * values))
    {
    }
    double* out;  // written only by publish
    long count;
    long block;
    long width;
    std::function<void(long, double*)> valuesAt;
    std::vector<double> scratch;  // the caller's values, then the helpers'

    bool scratchPerBlock() const override { return true; }
    long first(int b) const { return static_cast<long>(b) * block; }
    long size(int b) const { return std::min(block, count - first(b)); }
    double* area(int b, int slot) { return scratch.data() + ((slot == 0 ? 0 : count) + first(b)) * width; }

    void compute(int b, int slot) override
    {
        double* own = area(b, slot);
        for (long i = 0; i < size(b); ++i) {
            valuesAt(first(b) + i, own + i * width);
        }
    }

    void publish(int b, int slot) override { std::copy_n(area(b, slot), size(b) * width, out + first(b) * width); }
};

}  // namespace

void parallelValues(WorkerPool& pool, double* out, long count, long block, std::function<double(long)> valueAt)
{
    parallelValues(pool, out, count, block, 1, [valueAt = std::move(valueAt)](long i, double* value) {
        *value = valueAt(i);
    });
}

void parallelValues(WorkerPool& pool, double* out, long count, long block, int width,
                    std::function<void(long, double*)> valuesAt)
{
    if (count <= 0) return;
    const long blocks = (count + block - 1) / block;
    pool.run(std::make_shared<ValuesWork>(out, count, block, width, std::move(valuesAt)), static_cast<int>(blocks));
}

}  // namespace Analysis
