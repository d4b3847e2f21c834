#include "analysis/transform_cache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <array>
#include <utility>

#include "analysis/dft_math.h"

namespace Analysis {

namespace {

constexpr int kRows = TwiddleTable::kRows;

// Below this N the whole transform takes microseconds: the plain function does it.
constexpr int kSmallN = 64;

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Doubling is exact, so (2π·2m)·i and (2π·m)·(2i) are the same product: pairs (2m, i) with 2i < N
// share their angle with (m, 2i) (compared all the same, never assumed). Such a pair is lowered;
// the others represent their class.
bool lowers(int k, int i, int n)
{
    return k > 0 && k % 2 == 0 && i > 0 && 2 * i < n;
}

// The table is filled in two passes, each cut into tiles. The first computes the representatives:
// the job of tile K takes every pair (k, i) with k in K and i >= k together with (i, k), whose
// angle has the same bits about two times in three (compared, never assumed), so one sincos often
// serves both. It writes the positions 8K.. of its own tile and positions 8K..8K+7 of every later
// tile. The second copies each lowered pair from its representative, reading only entries of the
// first pass and writing only lowered ones.
struct FillWork {
    FillWork(std::shared_ptr<TwiddleTable> t, int threads)
        : table(std::move(t)), scratch(threads, std::vector<double>(2 * table->tileSize()))
    {
    }
    std::shared_ptr<TwiddleTable> table;
    std::vector<std::vector<double>> scratch;
};

constexpr std::size_t kPosition = 2 * kRows;  // doubles per position i of a tile

// Scratch of the first pass for tile K: positions 8K..N-1 of tile K, then 8 positions for each
// later tile.
void representTile(FillWork& w, int tile, int slot)
{
    const int n = w.table->n;
    const int tiles = w.table->tiles;
    const int first = tile * kRows;
    double* own = w.scratch[slot].data();
    double* later = own + static_cast<std::size_t>(n - first) * kPosition;
    const auto ownAt = [&](int k, int i) { return own + static_cast<std::size_t>(i - first) * kPosition + k % kRows; };
    const auto laterAt = [&](int k, int i) {
        // entry (k, i) with k in a later tile and i in this one
        return later + (static_cast<std::size_t>(k / kRows - tile - 1) * kRows + (i - first)) * kPosition + k % kRows;
    };
    const auto store = [](double* at, double c, double s) {
        at[0] = c;
        at[kRows] = s;
    };
    for (int k = first; k < std::min(n, first + kRows); ++k) {
        const double stepK = DFTMath::angleStep(k);
        for (int i = k; i < tiles * kRows; ++i) {
            double* backward = i / kRows == tile ? ownAt(i, k) : laterAt(i, k);  // (i, k)
            if (i >= n) {  // a row beyond N that fills the last tile
                store(backward, 0.0, 0.0);
                continue;
            }
            double* forward = ownAt(k, i);  // (k, i)
            // Equal products give equal angles.
            const double product = stepK * i;
            const bool forwardNeeded = !lowers(k, i, n);
            double c = 0.0;
            double s = 0.0;
            if (forwardNeeded) {
                const double theta = product / n;
                c = std::cos(theta);
                s = std::sin(theta);
            }
            store(forward, c, s);
            if (i == k) continue;
            if (lowers(i, k, n)) {
                store(backward, 0.0, 0.0);
                continue;
            }
            const double reverse = DFTMath::angleStep(i) * k;
            if (!forwardNeeded || !sameBits(reverse, product)) {
                const double theta = reverse / n;
                c = std::cos(theta);
                s = std::sin(theta);
            }
            store(backward, c, s);
        }
    }
}

void publishRepresented(FillWork& w, int tile, int slot)
{
    TwiddleTable& t = *w.table;
    const int first = tile * kRows;
    const double* from = w.scratch[slot].data();
    const std::size_t ownSize = static_cast<std::size_t>(t.n - first) * kPosition;
    std::copy_n(from, ownSize, &t.values[t.offset(first, first)]);
    from += ownSize;
    for (int later = tile + 1; later < t.tiles; ++later, from += kRows * kPosition) {
        std::copy_n(from, kRows * kPosition, &t.values[t.offset(later * kRows, first)]);
    }
}

// Scratch of the second pass: the whole tile, of which only the lowered pairs are used.
void lowerTile(FillWork& w, int tile, int slot)
{
    const TwiddleTable& t = *w.table;
    const int n = t.n;
    double* out = w.scratch[slot].data();
    for (int k = tile * kRows; k < std::min(n, (tile + 1) * kRows); k += 1) {
        if (k == 0 || k % 2 != 0) continue;
        const double stepK = DFTMath::angleStep(k);
        // (k, i) is lowered `shift` times, to (k / 2^shift, i * 2^shift): as often as k has a
        // factor of two and the second index stays below N.
        int shift = __builtin_ctz(static_cast<unsigned>(k));
        for (int i = 1; 2 * i < n; ++i) {
            while ((i << shift) >= n) --shift;
            const int fromK = k >> shift;
            const int fromI = i << shift;
            double* at = out + static_cast<std::size_t>(i) * kPosition + k % kRows;
            const double product = stepK * i;
            if (sameBits(DFTMath::angleStep(fromK) * fromI, product)) {
                const std::size_t source = t.offset(fromK, fromI);
                at[0] = t.values[source];
                at[kRows] = t.values[source + kRows];
            } else {
                const double theta = product / n;
                at[0] = std::cos(theta);
                at[kRows] = std::sin(theta);
            }
        }
    }
}

void publishLowered(FillWork& w, int tile, int slot)
{
    TwiddleTable& t = *w.table;
    const int n = t.n;
    const double* from = w.scratch[slot].data();
    double* target = &t.values[static_cast<std::size_t>(tile) * t.tileSize()];
    for (int k = tile * kRows; k < std::min(n, (tile + 1) * kRows); k += 1) {
        if (k == 0 || k % 2 != 0) continue;
        for (int i = 1; 2 * i < n; ++i) {
            const std::size_t at = static_cast<std::size_t>(i) * kPosition + k % kRows;
            target[at] = from[at];
            target[at + kRows] = from[at + kRows];
        }
    }
}

struct FillStep : BlockWork {
    FillStep(std::shared_ptr<FillWork> w, bool lowering) : work(std::move(w)), lowered(lowering) {}
    std::shared_ptr<FillWork> work;
    const bool lowered;

    void compute(int tile, int slot) override
    {
        if (lowered) {
            lowerTile(*work, tile, slot);
        } else {
            representTile(*work, tile, slot);
        }
    }

    void publish(int tile, int slot) override
    {
        if (lowered) {
            publishLowered(*work, tile, slot);
        } else {
            publishRepresented(*work, tile, slot);
        }
    }
};

struct SumWork : BlockWork {
    SumWork(std::shared_ptr<const TwiddleTable> t, const Sequence& samples, int threads)
        : table(std::move(t)), x(samples), partial(static_cast<std::size_t>(table->tiles) * kRows), scratch(threads)
    {
    }
    std::shared_ptr<const TwiddleTable> table;
    Sequence x;
    std::vector<double> partial;  // |X[k]| by tile row, written by publish
    std::vector<std::array<double, kRows>> scratch;

    void compute(int tile, int slot) override
    {
        const int n = table->n;
        const double* p = &table->values[static_cast<std::size_t>(tile) * table->tileSize()];
        // kRows independent chains side by side; each keeps its own order of i.
        float re[kRows] = {};
        float im[kRows] = {};
        for (int i = 0; i < n; ++i, p += 2 * kRows) {
            const double xi = x[i];
#pragma omp simd
            for (int r = 0; r < kRows; ++r) {
                re[r] = DFTMath::accumulate(re[r], p[r], xi);
                im[r] = DFTMath::accumulate(im[r], p[kRows + r], xi);
            }
        }
        for (int r = 0; r < kRows; ++r) {
            scratch[slot][r] = DFTMath::magnitude(re[r], im[r]);
        }
    }

    void publish(int tile, int slot) override
    {
        std::copy(scratch[slot].begin(), scratch[slot].end(), &partial[static_cast<std::size_t>(tile) * kRows]);
    }
};

}  // namespace

void TransformCache::fill(int n, WorkerPool& pool)
{
    // The buffer is reused unless a late helper of an earlier run still reads it.
    if (!table_ || table_.use_count() != 1) {
        table_ = std::make_shared<TwiddleTable>();
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    TwiddleTable& t = *table_;
    t.n = n;
    t.tiles = (n + kRows - 1) / kRows;
    t.values.resize(static_cast<std::size_t>(t.tiles) * t.tileSize());
    auto work = std::make_shared<FillWork>(table_, pool.threads());
    pool.run(std::make_shared<FillStep>(work, false), t.tiles);
    pool.run(std::make_shared<FillStep>(work, true), t.tiles);
}

std::optional<Sequence> TransformCache::calculateDFT(const Sequence& x, std::int16_t noOfSample, WorkerPool& pool)
{
    const int n = noOfSample;
    if (n < kSmallN || n > kCapacity) {
        return DFTMath::calculateDFT(x, noOfSample);
    }
    if (!table_ || table_->n != n) {
        fill(n, pool);
    }
    auto work = std::make_shared<SumWork>(table_, x, pool.threads());
    pool.run(work, table_->tiles);
    Sequence f{};
    std::copy(work->partial.begin(), work->partial.begin() + n, f.begin());
    DFTMath::repeatPeriodically(f, n);
    return f;
}

}  // namespace Analysis
