// The analysis cache through the edits a class makes between two commands: every answer must have
// the bits of the plain functions, whatever was kept from the calls before.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis_cache.h"
#include "analysis/analysis_run.h"
#include "analysis/dft_math.h"
#include "analysis/sampling_math.h"
#include "support/number_settings_fixture.h"
#include "signal/main_state.h"
#include "signal/samples.h"
#include "support/parallel_fixture.h"
#include "support/sample_fixture.h"

namespace {

using fixtures::sameBits;
using fixtures::threadCounts;

// A window's worth of state and one cache, each analysis checked against the plain functions.
class CacheSession {
public:
    // The number of threads is fixed for the cache's lifetime, so the tests make a new session for
    // each count.
    explicit CacheSession(int threads) : cache_(threads) {}

    // Open to the tests, which edit the table in place. Nothing tells the cache of an edit: it has
    // to notice from the terms, n and fs that analyse() hands it.
    MainState state;
    std::int16_t n = 1001;
    double fs = 1000.0;

    // The plain functions and the cache are given equal input, and the cache continues from
    // whatever the earlier steps left in it, so the order of calls is part of each test. A failed
    // ASSERT leaves this method but not the calling test, whose later steps still run.
    void analyse(const std::string& step)
    {
        SCOPED_TRACE(step + ", " + std::to_string(cache_.threads()) + " threads");
        const auto expectedX = SamplingMath::sampleInput(fixtures::termsOf(state), n, fs);
        const auto x = cache_.sampleInput(fixtures::termsOf(state), n, fs);
        ASSERT_TRUE(expectedX && x);
        // Bits and not values, since 0.0 == -0.0 holds for doubles and would hide a wrong sign.
        EXPECT_TRUE(sameBits(*x, *expectedX)) << "samples";
        const auto expectedF = DFTMath::calculateDFT(*expectedX, n);
        // The cached spectrum is computed from the cached samples, as a command would do it; a
        // wrong sample can therefore show up in both checks.
        const auto f = cache_.calculateDFT(*x, n);
        ASSERT_TRUE(expectedF && f);
        EXPECT_TRUE(sameBits(*f, *expectedF)) << "spectrum";
    }

private:
    Analysis::AnalysisCache cache_;
};

TEST(AnalysisCache, EditsBetweenCommandsNeverMeetStaleValues)
{
    // A fixed seed makes a failure repeatable. The engine is shared by all thread counts, so each
    // of them draws different terms.
    std::mt19937 engine(7);
    const double codes[] = {kCos, kSin, kDc};
    for (int threads : threadCounts()) {
        CacheSession s(threads);
        s.n = 200;
        for (int t = 0; t < 40; ++t) {  // Add, then an analysis, forty times
            // Magnitudes run from -10 to 10 in steps of 0.01 and periods from 0.004 to 3.996. The
            // + 1 keeps a period from being 0, which would have the sampling refused.
            ASSERT_EQ(s.state.appendTerm((engine() % 2001) / 100.0 - 10.0, codes[engine() % 3],
                                         (engine() % 999 + 1) / 250.0),
                      TableStatus::ok);
            s.analyse("add " + std::to_string(t));
        }
        s.state.inputArray[kMagnitudeRow][5] += 1.0;
        s.analyse("a magnitude edited in place");
        // The code drawn for term 39 may already be kSin; the reversed sign of the period makes
        // this an edit in either case.
        s.state.inputArray[kFunctionCodeRow][39] = kSin;
        s.state.inputArray[kPeriodRow][39] = -s.state.inputArray[kPeriodRow][39];
        s.analyse("the last term edited in place");
        s.state.inputArray[kMagnitudeRow][0] = 0.0;
        s.analyse("a magnitude set to 0");
        // The two zeros compare equal, so a cache that looks for edits with == would see none
        // here.
        s.state.inputArray[kMagnitudeRow][0] = -0.0;
        s.analyse("the same magnitude set to -0");
        // The count goes down and up again with no other edit, so what was kept for forty terms
        // must neither leak into the shorter table nor be missed on the way back.
        ASSERT_EQ(s.state.setInputTerm(30), TableStatus::ok);
        s.analyse("ten terms fewer");
        ASSERT_EQ(s.state.setInputTerm(40), TableStatus::ok);
        s.analyse("the ten terms back");
        s.n = 1001;
        s.analyse("a larger N");
        s.n = 64;
        s.analyse("a smaller N");
        // 999 lies between two lengths already used: longer than the last one, 64, but shorter
        // than the earlier 1001.
        s.n = 999;
        s.analyse("a larger N again");
        s.fs = 999.5;
        s.analyse("another fs");
        s.state.inputArray[kPeriodRow][20] = std::numeric_limits<double>::infinity();
        s.analyse("an infinite period");
        s.state.clearResults();
        s.state.clearTerms();
        s.analyse("ClearEquation");
        ASSERT_EQ(s.state.appendTerm(3.0, kCos, 0.25), TableStatus::ok);
        s.analyse("a first term after ClearEquation");
    }
}

TEST(AnalysisCache, SamplesAndTablesOfTheSameLength)
{
    for (int threads : threadCounts()) {
        CacheSession s(threads);
        // Example 2 comes back after others have replaced it, and then once more directly after
        // itself.
        for (std::int16_t index : {1, 2, 3, 4, 2, 2}) {
            // As the Sample menu does: results and table cleared, the example written in.
            const Sample::Example sample = fixtures::loadedSample(index);
            s.state.clearResults();
            ASSERT_EQ(Terms::replaceTerms(s.state, sample.terms), TableStatus::ok);
            s.n = static_cast<std::int16_t>(std::stoi(sample.noOfSample));
            s.fs = std::stod(sample.samplingFrequency);
            s.analyse("Sample" + std::to_string(index));
            // Nothing has changed since the line above, the case where kept values can be used as
            // they are.
            s.analyse("Sample" + std::to_string(index) + " again");
        }
        // Two full tables that differ only in their last period.
        MainState other;
        for (int t = 0; t < kCapacity; ++t) {
            ASSERT_EQ(other.appendTerm(1.0 + t % 7, t % 2 == 0 ? kCos : kSin, 0.5 + t / 100.0), TableStatus::ok);
        }
        s.state = other;
        s.n = 1001;
        s.fs = 100.0;
        s.analyse("a full table");
        // nextafter gives the next double upwards, the smallest edit there is, at the very end of
        // a full table: a comparison with a tolerance, or one that stops early, would miss it.
        s.state.inputArray[kPeriodRow][kCapacity - 1] = std::nextafter(s.state.inputArray[kPeriodRow][kCapacity - 1], 1e9);
        s.analyse("the same length, the last period one bit larger");
        s.state.inputArray[kMagnitudeRow][0] = 2.0;
        s.analyse("the same length, the first magnitude changed");
    }
}

TEST(AnalysisCache, RunWithAndWithoutTheCacheAgree)
{
    MainState s;
    ASSERT_EQ(s.appendTerm(1.5, kCos, 0.02), TableStatus::ok);
    ASSERT_EQ(s.appendTerm(-2.0, kSin, 0.05), TableStatus::ok);
    ASSERT_EQ(s.appendTerm(0.5, kDc, 0.0), TableStatus::ok);
    Analysis::AnalysisCache cache(2);
    // 1001 returns after a shorter run, and the last run is much shorter than the ones before.
    for (const char* n : {"1001", "500", "1001", "7"}) {
        const auto plain = Analysis::runAnalysis(fixtures::termsOf(s), n, "1000", fixtures::english());
        const auto cached = Analysis::runAnalysis(fixtures::termsOf(s), n, "1000", fixtures::english(), &cache);
        ASSERT_TRUE(plain && cached) << n;
        EXPECT_TRUE(sameBits(plain->sampleArray, cached->sampleArray)) << n;
        EXPECT_TRUE(sameBits(plain->dftArray, cached->dftArray)) << n;
    }
    // A refused run through the cache is refused the same way.
    s.inputArray[kPeriodRow][0] = 0.0;
    // Term 1 is a cosine, so a period of 0 makes its divisor 0. The cache still holds good results
    // for the earlier period, and these must not stand in for the refusal.
    const auto refused = Analysis::runAnalysis(fixtures::termsOf(s), "10", "1000", fixtures::english(), &cache);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message,
              Analysis::runAnalysis(fixtures::termsOf(s), "10", "1000", fixtures::english()).error().message);
}

}  // namespace
