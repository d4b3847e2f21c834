#include "analysis/transform_cache.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cmath>
#include <array>
#include <utility>

#include "analysis/dft_math.h"
#include "core/bit_equality.h"

namespace Analysis {

namespace {

using BitEquality::sameBits;

constexpr int kRows = TwiddleTable::kRows;

// Below this N the whole transform takes microseconds: the plain function does it.
constexpr int kSmallN = 64;

// Doubling is exact, so (2π·2m)·i and (2π·m)·(2i) are the same product: pairs (2m, i) with 2i < N
// share their angle with (m, 2i) (compared all the same, never assumed). Such a pair is lowered;
// the others represent their class.
bool lowers(int k, int i, int n)
{
    return k > 0 && k % 2 == 0 && i > 0 && 2 * i < n;
}

// The table is filled in two passes, each cut into tiles and each tile computed once, straight
// into the table. The first computes the representatives: the job of tile K takes every pair
// (k, i) with k in K and i >= k together with (i, k), whose product has the same bits about two
// times in three (compared, never assumed), so one sincos often serves both. It writes positions
// 8K.. of its own tile and positions 8K..8K+7 of every later tile. The second copies each lowered
// pair from its representative, reading only entries of the first pass and writing only lowered
// ones.
struct FillStep : BlockWork {
    FillStep(std::shared_ptr<TwiddleTable> t, bool lowering) : table(std::move(t)), lowered(lowering) {}
    std::shared_ptr<TwiddleTable> table;
    const bool lowered;

    void compute(int tile, int) override
    {
        if (lowered) {
            lowerTile(tile);
        } else {
            representTile(tile);
        }
    }
    void publish(int, int) override {}

    static void store(double* at, double c, double s)
    {
        at[0] = c;
        at[kRows] = s;
    }

    void representTile(int tile)
    {
        TwiddleTable& t = *table;
        const int n = t.n;
        const int first = tile * kRows;
        for (int k = first; k < std::min(n, first + kRows); ++k) {
            const double stepK = DFTMath::angleStep(k);
            for (int i = k; i < t.tiles * kRows; ++i) {
                double* backward = &t.values[t.offset(i, k)];  // (i, k)
                if (i >= n) {  // a row beyond N that fills the last tile
                    store(backward, 0.0, 0.0);
                    continue;
                }
                double* forward = &t.values[t.offset(k, i)];  // (k, i)
                // Equal products give equal angles.
                const double product = stepK * i;
                const bool forwardNeeded = !lowers(k, i, n);
                double c = 0.0;
                double s = 0.0;
                if (forwardNeeded) {
                    const double theta = product / n;
                    c = std::cos(theta);
                    s = std::sin(theta);
                    store(forward, c, s);
                }
                if (i == k || lowers(i, k, n)) continue;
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

    void lowerTile(int tile)
    {
        TwiddleTable& t = *table;
        const int n = t.n;
        for (int k = tile * kRows; k < std::min(n, (tile + 1) * kRows); ++k) {
            if (k == 0 || k % 2 != 0) continue;
            const double stepK = DFTMath::angleStep(k);
            // (k, i) is lowered `shift` times, to (k / 2^shift, i * 2^shift): as often as k has a
            // factor of two and the second index stays below N.
            int shift = __builtin_ctz(static_cast<unsigned>(k));
            for (int i = 1; 2 * i < n; ++i) {
                while ((i << shift) >= n) --shift;
                const int fromK = k >> shift;
                const int fromI = i << shift;
                const double product = stepK * i;
                if (sameBits(DFTMath::angleStep(fromK) * fromI, product)) {
                    const std::size_t source = t.offset(fromK, fromI);
                    store(&t.values[t.offset(k, i)], t.values[source], t.values[source + kRows]);
                } else {
                    const double theta = product / n;
                    store(&t.values[t.offset(k, i)], std::cos(theta), std::sin(theta));
                }
            }
        }
    }
};

struct SumWork : BlockWork {
    SumWork(std::shared_ptr<const TwiddleTable> t, const Sequence& samples)
        : table(std::move(t)), n(table->n), tiles(table->tiles), x(samples),
          partial(static_cast<std::size_t>(tiles) * kRows), partialRe(partial.size()), partialIm(partial.size()),
          scratch(static_cast<std::size_t>(tiles) * 2)
    {
    }
    // A late helper reads only what this holds: the table's shape is copied, since the next N
    // may rewrite it once every helper is out.
    std::shared_ptr<const TwiddleTable> table;
    int n;
    int tiles;
    Sequence x;
    std::vector<double> partial;  // |X[k]| by tile row, written by publish
    std::vector<float> partialRe;  // and the two sums it was formed from
    std::vector<float> partialIm;
    struct TileSums {
        std::array<double, kRows> magnitude;
        std::array<float, kRows> re;
        std::array<float, kRows> im;
    };
    std::vector<TileSums> scratch;  // by tile, the caller's and a helper's

    bool scratchPerBlock() const override { return true; }
    TileSums& own(int tile, int slot) { return scratch[static_cast<std::size_t>(tile) * 2 + (slot != 0)]; }

    void compute(int tile, int slot) override
    {
        const double* p = &table->values[static_cast<std::size_t>(tile) * n * 2 * kRows];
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
            own(tile, slot).magnitude[r] = DFTMath::magnitude(re[r], im[r]);
            own(tile, slot).re[r] = re[r];
            own(tile, slot).im[r] = im[r];
        }
    }

    void publish(int tile, int slot) override
    {
        const std::size_t at = static_cast<std::size_t>(tile) * kRows;
        const TileSums& sums = own(tile, slot);
        std::copy(sums.magnitude.begin(), sums.magnitude.end(), &partial[at]);
        std::copy(sums.re.begin(), sums.re.end(), &partialRe[at]);
        std::copy(sums.im.begin(), sums.im.end(), &partialIm[at]);
    }
};

}  // namespace

void TransformCache::fill(int n, WorkerPool& pool)
{
    // The buffer is reused unless a late helper of an earlier run still reads it. Such a helper
    // needs a few microseconds once it has a core again, which even a busy machine gives it within
    // a scheduler period: it is waited for, since a second buffer would double the memory. Only a
    // helper starved for far longer makes a second buffer.
    if (table_ && table_.use_count() != 1) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (table_.use_count() != 1 && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
        }
    }
    if (!table_ || table_.use_count() != 1) {
        table_ = std::make_shared<TwiddleTable>();
    }
    // Pairs with the release of the late helper's reference: its reads come before our writes.
    std::atomic_thread_fence(std::memory_order_acquire);
    TwiddleTable& t = *table_;
    t.n = n;
    t.tiles = (n + kRows - 1) / kRows;
    // Room for the largest N from the start, so that a larger N never copies the buffer.
    constexpr std::size_t kLargest = static_cast<std::size_t>((kCapacity + kRows - 1) / kRows) * kCapacity * 2 * kRows;
    t.values.reserve(kLargest);
    t.values.resize(static_cast<std::size_t>(t.tiles) * t.tileSize());
    valid_ = false;
    pool.runOnce(std::make_shared<FillStep>(table_, false), t.tiles);
    pool.runOnce(std::make_shared<FillStep>(table_, true), t.tiles);
    valid_ = true;
}

std::optional<Sequence> TransformCache::calculateDFT(const Sequence& x, std::int16_t noOfSample, WorkerPool& pool,
                                                     DFTMath::Sums* sums)
{
    const int n = noOfSample;
    if (n < kSmallN || n > kCapacity) {
        return DFTMath::calculateDFT(x, noOfSample, pool, sums);
    }
    if (!valid_ || table_->n != n) {
        fill(n, pool);
    }
    auto work = std::make_shared<SumWork>(table_, x);
    pool.run(work, work->tiles);
    Sequence f{};
    std::copy(work->partial.begin(), work->partial.begin() + n, f.begin());
    if (sums != nullptr) {
        *sums = DFTMath::Sums{};
        std::copy(work->partialRe.begin(), work->partialRe.begin() + n, sums->re.begin());
        std::copy(work->partialIm.begin(), work->partialIm.begin() + n, sums->im.begin());
    }
    DFTMath::repeatPeriodically(f, n);
    return f;
}

}  // namespace Analysis
