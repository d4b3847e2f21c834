// The threaded sampler and transform against plain single-threaded loops of the same arithmetic:
// every bit of every entry must agree, whatever the number of threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis_cache.h"
#include "analysis/dft_math.h"
#include "analysis/sampling_math.h"
#include "signal/terms.h"
#include "signal/samples.h"
#include "support/parallel_fixture.h"
#include "support/sample_fixture.h"
#include "support/each_in_parallel.h"
#include "support/reference_math.h"

namespace {

using fixtures::sameBits;
using fixtures::threadCounts;

struct Table {
    std::string name;
    Terms::TermList terms;
    double fs;
};

// A full table with every kind of code (2 counts as DC), signed magnitudes and signed periods,
// none of them zero. Built from the engine's raw output, which the standard fixes bit for bit.
Terms::TermList randomTable()
{
    std::mt19937 engine(20240611);
    const double codes[] = {kCos, kSin, kDc, 2.0};
    Terms::TermList s;
    for (int t = 0; t < kCapacity; ++t) {
        const double magnitude = (static_cast<int>(engine() % 20001) - 10000) / 1000.0;
        const double code = codes[engine() % 4];
        const double period = (static_cast<int>(engine() % 19999) - 9999 + 0.5) / 997.0;
        s.push_back({magnitude, code, period});
    }
    return s;
}

const std::vector<Table>& tables()
{
    static const std::vector<Table> all = [] {
        std::vector<Table> t{{"empty", {}, 0.0}};
        for (std::int16_t i = 1; i <= 4; ++i) {
            const Sample::Example sample = fixtures::loadedSample(i);
            t.push_back({"example " + std::to_string(i), sample.terms, std::stod(sample.samplingFrequency)});
        }
        t.push_back({"random 1001 terms", randomTable(), 1234.5});
        return t;
    }();
    return all;
}

constexpr std::int16_t kSampleCounts[] = {0, 1, 2, 3, 10, 100, 500, 1000, 1001};

TEST(ParallelIdentity, SamplerAtEveryThreadCount)
{
    for (const Table& table : tables()) {
        for (std::int16_t n : kSampleCounts) {
            const Sequence expected = Reference::sampleInput(table.terms, n, table.fs);
            for (int threads : threadCounts()) {
                Analysis::WorkerPool pool(threads);
                EXPECT_TRUE(sameBits(
                    SamplingMath::sampleInput(table.terms, n, table.fs, pool), expected))
                    << table.name << ", N = " << n << ", " << threads << " threads";
            }
        }
    }
}

TEST(ParallelIdentity, TransformOfEachTableAtEveryThreadCount)
{
    for (const Table& table : tables()) {
        for (std::int16_t n : kSampleCounts) {
            const Sequence x = Reference::sampleInput(table.terms, n, table.fs);
            const Sequence expected = Reference::calculateDFT(x, n);
            for (int threads : threadCounts()) {
                Analysis::WorkerPool pool(threads);
                EXPECT_TRUE(sameBits(DFTMath::calculateDFT(x, n, pool), expected))
                    << table.name << ", N = " << n << ", " << threads << " threads";
            }
        }
    }
}

TEST(ParallelIdentity, TransformAtEveryN)
{
    const Table& table = tables().back();
    const Sequence x = Reference::sampleInput(table.terms, kCapacity, table.fs);
    // The single-threaded reference runs for many N at once, or this sweep would take seconds.
    std::vector<Sequence> expected(kCapacity + 1);
    Support::eachInParallel(expected.size(), [&](std::size_t i) {
        const auto n = static_cast<std::int16_t>(kCapacity - static_cast<int>(i));  // the longest first
        expected[n] = Reference::calculateDFT(x, n);
    });
    Analysis::AnalysisCache cache;
    for (int n = 0; n <= kCapacity; ++n) {
        EXPECT_TRUE(sameBits(DFTMath::calculateDFT(x, static_cast<std::int16_t>(n)), expected[n])) << "N = " << n;
        EXPECT_TRUE(sameBits(cache.calculateDFT(x, static_cast<std::int16_t>(n)), expected[n])) << "cached, N = " << n;
    }
}

// One cache through every table and N in turn, so that each call follows a change of the table or
// of N (and of fs with the table), at every thread count of its own pool.
TEST(ParallelIdentity, CachedPathsAtEveryThreadCount)
{
    struct Case {
        const Table* table;
        std::int16_t n;
        Sequence x;
        Sequence f;
    };
    std::vector<Case> cases;
    for (const Table& table : tables()) {
        for (std::int16_t n : kSampleCounts) {
            const Sequence x = Reference::sampleInput(table.terms, n, table.fs);
            cases.push_back({&table, n, x, {}});
        }
    }
    Support::eachInParallel(cases.size(), [&](std::size_t c) { cases[c].f = Reference::calculateDFT(cases[c].x, cases[c].n); });
    for (int threads : threadCounts()) {
        Analysis::AnalysisCache cache(threads);
        for (int pass = 0; pass < 2; ++pass) {  // the second pass meets each case right after its own
            for (const Case& c : cases) {
                for (int again = 0; again <= pass; ++again) {
                    EXPECT_TRUE(sameBits(cache.sampleInput(c.table->terms, c.n, c.table->fs), c.x))
                        << c.table->name << ", N = " << c.n << ", " << threads << " threads, pass " << pass;
                    EXPECT_TRUE(sameBits(cache.calculateDFT(c.x, c.n), c.f))
                        << c.table->name << ", N = " << c.n << ", " << threads << " threads, pass " << pass;
                }
            }
        }
    }
}

}  // namespace
