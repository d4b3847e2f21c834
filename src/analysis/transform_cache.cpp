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

struct Pair {
    int k;
    int i;
    bool operator==(const Pair&) const = default;
    bool operator<(const Pair& o) const { return k < o.k || (k == o.k && i < o.i); }
};

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// (2πk)·i is exactly (2π·2k)·(i/2) when i is even (doubling is exact), so such pairs share their
// angle. Moves factors of two from i to k while k stays below N: every pair of one such class
// lands on the same member.
Pair lift(Pair p, int n)
{
    while (p.k > 0 && p.i > 0 && p.i % 2 == 0 && 2 * p.k < n) {
        p.k *= 2;
        p.i /= 2;
    }
    return p;
}

// The lifted member of the transposed pair's class; (2πk)·i and (2πi)·k often agree.
Pair partner(Pair p, int n)
{
    return lift({p.i, p.k}, n);
}

// How a pair gets its factors: computed, or copied from a pair whose angle has the same bits
// and which is computed itself.
enum Source : std::uint8_t { computed, fromLifted, fromPartner, fromLiftedPartner, padding };

// A lifted pair is computed unless its partner comes first and has the same angle; the partner
// then is computed, since its own partner is this pair (checked, not assumed).
bool partnerServes(Pair a, double theta, int n)
{
    const Pair t = partner(a, n);
    return t < a && partner(t, n) == a && lift(t, n) == t && sameBits(DFTMath::angle(t.k, t.i, n), theta);
}

Source sourceOf(Pair p, double theta, int n)
{
    const Pair a = lift(p, n);
    if (a == p) {
        return partnerServes(a, theta, n) ? fromPartner : computed;
    }
    if (!sameBits(DFTMath::angle(a.k, a.i, n), theta)) return computed;
    return partnerServes(a, theta, n) ? fromLiftedPartner : fromLifted;
}

Pair sourcePair(Pair p, Source s, int n)
{
    switch (s) {
    case fromLifted: return lift(p, n);
    case fromPartner: return partner(p, n);
    case fromLiftedPartner: return partner(lift(p, n), n);
    default: return p;
    }
}

// Every step owns what it reads except the table, which it holds shared: a helper that finishes
// a block late reads nothing that has since changed.
struct FillWork {
    FillWork(std::shared_ptr<TwiddleTable> t, int threads)
        : table(std::move(t)), sources(static_cast<std::size_t>(table->tiles) * kRows * table->n),
          scratch(threads, std::vector<double>(table->tileSize())),
          scratchSources(threads, std::vector<std::uint8_t>(static_cast<std::size_t>(kRows) * table->n))
    {
    }
    std::shared_ptr<TwiddleTable> table;
    std::vector<std::uint8_t> sources;  // per pair, tile by tile: [tile][row][i]
    std::vector<std::vector<double>> scratch;
    std::vector<std::vector<std::uint8_t>> scratchSources;
};

// First pass: decides each pair's source and computes the factors that nobody else provides.
void computeTile(FillWork& w, int tile, int slot)
{
    const int n = w.table->n;
    std::vector<double>& out = w.scratch[slot];
    std::vector<std::uint8_t>& src = w.scratchSources[slot];
    for (int r = 0; r < kRows; ++r) {
        const int k = tile * kRows + r;
        for (int i = 0; i < n; ++i) {
            double& c = out[static_cast<std::size_t>(i) * 2 * kRows + r];
            double& s = out[static_cast<std::size_t>(i) * 2 * kRows + kRows + r];
            std::uint8_t& how = src[static_cast<std::size_t>(r) * n + i];
            if (k >= n) {
                c = s = 0.0;
                how = padding;
                continue;
            }
            const double theta = DFTMath::angle(k, i, n);
            how = sourceOf({k, i}, theta, n);
            if (how == computed) {
                c = std::cos(theta);
                s = std::sin(theta);
            } else {
                c = s = 0.0;
            }
        }
    }
}

// Second pass: the copies, read from computed pairs only.
void copyTile(FillWork& w, int tile, int slot)
{
    const TwiddleTable& t = *w.table;
    const int n = t.n;
    std::vector<double>& out = w.scratch[slot];
    const std::uint8_t* src = &w.sources[static_cast<std::size_t>(tile) * kRows * n];
    for (int r = 0; r < kRows; ++r) {
        const int k = tile * kRows + r;
        for (int i = 0; i < n; ++i) {
            const auto how = static_cast<Source>(src[static_cast<std::size_t>(r) * n + i]);
            if (how == computed || how == padding) continue;
            const Pair from = sourcePair({k, i}, how, n);
            const std::size_t at = t.offset(from.k, from.i);
            out[static_cast<std::size_t>(i) * 2 * kRows + r] = t.values[at];
            out[static_cast<std::size_t>(i) * 2 * kRows + kRows + r] = t.values[at + kRows];
        }
    }
}

// The first pass computes, the second (copying) copies.
struct FillStep : BlockWork {
    FillStep(std::shared_ptr<FillWork> w, bool copies) : work(std::move(w)), copying(copies) {}
    std::shared_ptr<FillWork> work;
    const bool copying;

    void compute(int tile, int slot) override
    {
        if (copying) {
            copyTile(*work, tile, slot);
        } else {
            computeTile(*work, tile, slot);
        }
    }

    void publish(int tile, int slot) override
    {
        FillWork& w = *work;
        TwiddleTable& t = *w.table;
        const int n = t.n;
        double* target = &t.values[static_cast<std::size_t>(tile) * t.tileSize()];
        const std::vector<double>& from = w.scratch[slot];
        if (!copying) {
            std::copy(from.begin(), from.end(), target);
            const std::vector<std::uint8_t>& src = w.scratchSources[slot];
            std::copy(src.begin(), src.end(), &w.sources[static_cast<std::size_t>(tile) * kRows * n]);
            return;
        }
        // Only the copied entries: the computed ones may be read by other blocks meanwhile.
        const std::uint8_t* src = &w.sources[static_cast<std::size_t>(tile) * kRows * n];
        for (int r = 0; r < kRows; ++r) {
            for (int i = 0; i < n; ++i) {
                const auto how = src[static_cast<std::size_t>(r) * n + i];
                if (how == computed || how == padding) continue;
                const std::size_t at = static_cast<std::size_t>(i) * 2 * kRows + r;
                target[at] = from[at];
                target[at + kRows] = from[at + kRows];
            }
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
