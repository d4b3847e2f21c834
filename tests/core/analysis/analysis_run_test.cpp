/*
 * Takes the texts of the two input fields and a table of terms through runAnalysis and checks what
 * comes back, either both sequences or an error with its message. Good runs are compared with the
 * sampling and transform functions called directly, the spectrum being computed from the samples
 * of the same result. Refusals are compared by their full text, since that is what the user reads.
 * The last test adds a cache with two threads and makes a helper's allocation fail, then uses the
 * same cache again to show that the failure left nothing behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/analysis_run.h"
#include "analysis/dft_math.h"
#include "analysis/sampling_math.h"
#include "support/allocation_fixture.h"
#include "analysis/analysis_cache.h"
#include "support/number_settings_fixture.h"
#include "support/parallel_fixture.h"
#include "support/sample_fixture.h"

namespace {

using fixtures::english;
using fixtures::table;

// Fixes the English number settings and passes no cache, so the cases differ in their table and
// texts alone.
Expected<Analysis::AnalysisResult, Analysis::AnalysisError> run(const MainState& s, const char* n, const char* fs)
{
    return Analysis::runAnalysis(fixtures::termsOf(s), n, fs, english());
}

TEST(AnalysisRun, ComputesBothSequencesFromTheTexts)
{
    const MainState s = table({{1, kDc, 1}, {2, kCos, 4}, {1, kSin, 8}});
    // The blanks are ignored and 9.6 is rounded to 10; cutting off the fraction would give 9.
    const auto r = run(s, " 9.6 ", "5");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->noOfSample, 10);
    EXPECT_EQ(r->samplingFrequency, 5);
    EXPECT_EQ(r->sampleArray, *SamplingMath::sampleInput(fixtures::termsOf(s), 10, 5));
    EXPECT_EQ(r->dftArray, *DFTMath::calculateDFT(r->sampleArray, 10));

    MainState state;
    state.storeResults(r->noOfSample, r->samplingFrequency, r->sampleArray, r->dftArray);
    EXPECT_EQ(state.noOfSample, 10);
    EXPECT_EQ(state.dftArray, r->dftArray);
}

TEST(AnalysisRun, AcceptsTheEdges)
{
    // With no terms there is no period to multiply by the sampling frequency, so even 0 and a
    // negative one are accepted and the spectrum is all zeros.
    for (const char* fs : {"0", "100", "-3"}) {
        const auto empty = run(MainState{}, "1001", fs);
        ASSERT_TRUE(empty) << fs;
        for (double v : empty->dftArray) ASSERT_EQ(v, 0.0);
    }
    EXPECT_TRUE(run(table({{4, kDc, 0}}), "20", "0"));   // DC never divides
    EXPECT_TRUE(run(table({{2, kCos, 0}}), "0", "100"));  // no sample, nothing to divide
}

TEST(AnalysisRun, RefusesWithAMessageNamingTheInput)
{
    struct Case {
        MainState state;
        const char* n;
        const char* fs;
        const char* message;
    };
    // 40000 does not fit in 16 bits, so the range has to be tested before the count is narrowed.
    // Terms are numbered from 1 and DC is passed over, hence "Term 2". The large magnitudes fail
    // at different stages: 1e300 twice gives finite samples of 2e300 that the transform refuses,
    // while 1.5e308 twice is 3e308, beyond the largest double, about 1.8e308. In the last case
    // 1e-160 · 1e-160 is 1e-320, not 0, so the check for a zero divisor lets it through.
    const Case cases[] = {
        {MainState{}, "abc", "100", "No of Sample: \"abc\" is not a number."},
        {MainState{}, "", "100", "No of Sample: \"\" is not a number."},
        {MainState{}, "1002", "100", "No of Sample: \"1002\" is outside 0 to 1001."},
        {MainState{}, "-1", "100", "No of Sample: \"-1\" is outside 0 to 1001."},
        {MainState{}, "40000", "100", "No of Sample: \"40000\" is outside 0 to 1001."},
        {MainState{}, "4", "1,5", "Sampling Frequency (Hz): \"1,5\" is not a number."},
        {MainState{}, "4", "1e999", "Sampling Frequency (Hz): \"1e999\" is too large or too small."},
        {table({{4, kDc, 1}, {2, kSin, 4}}), "4", "0",
         "Term 2 (SIN) cannot be sampled: its period times the sampling frequency is 0."},
        {table({{2, kCos, 0}}), "4", "100",
         "Term 1 (COS) cannot be sampled: its period times the sampling frequency is 0."},
        {table({{1e300, kDc, 0}, {1e300, kDc, 0}}), "4", "100",
         "The spectrum of this signal leaves the range of the transform; use smaller magnitudes."},
        {table({{1.5e308, kDc, 0}, {1.5e308, kDc, 0}}), "4", "100",
         "The samples of this signal leave the range of numbers; use smaller magnitudes or less extreme periods."},
        {table({{1, kCos, 1e-160}}), "4", "1e-160",  // a subnormal product: theta overflows
         "The samples of this signal leave the range of numbers; use smaller magnitudes or less extreme periods."},
    };
    for (const auto& c : cases) {
        const auto r = run(c.state, c.n, c.fs);
        ASSERT_FALSE(r) << c.n << " " << c.fs;
        EXPECT_EQ(r.error().message, c.message);
    }
}

// A helper whose scratch cannot be had: the command fails with a message, and the next one (with
// memory again) gives the plain functions' bits, nothing half computed kept.
TEST(AnalysisRun, AHelpersFailedAllocationIsAFailedCommandWithAMessage)
{
    MainState s;
    // A full table with the largest N gives the threads as much work as the inputs allow, which
    // raises the chance that the helper gets a block.
    for (int t = 0; t < kCapacity; ++t) ASSERT_EQ(s.appendTerm(1.0 + t % 7, kCos, 1.0 + t), TableStatus::ok);
    const auto plain = Analysis::runAnalysis(fixtures::termsOf(s), "1001", "1000", english());
    ASSERT_TRUE(plain);
    bool refused = false;
    // A helper usually takes its first block within microseconds of the run's start; should it
    // not, the caller does every block and the run succeeds, so a fresh cache tries again.
    for (int attempt = 0; attempt < 20 && !refused; ++attempt) {
        Analysis::AnalysisCache cache(2);
        {
            // The failures last as long as this object, so the inner braces end them before the
            // cache is used again.
            const fixtures::FailingHelperAllocations failing(64 * 1024);
            const auto run = Analysis::runAnalysis(fixtures::termsOf(s), "1001", "1000", english(), &cache);
            if (!run) {
                refused = true;
                EXPECT_EQ(run.error().message, "The analysis ran out of memory; nothing was changed.");
            }
        }
        if (refused) {
            // The same cache that has just failed, now with memory: bits equal to the uncached run
            // show that no partial result was taken for a finished one.
            const auto again = Analysis::runAnalysis(fixtures::termsOf(s), "1001", "1000", english(), &cache);
            ASSERT_TRUE(again);
            EXPECT_TRUE(fixtures::sameBits(again->sampleArray, plain->sampleArray));
            EXPECT_TRUE(fixtures::sameBits(again->dftArray, plain->dftArray));
        }
    }
    // Without this the test would pass when all twenty attempts succeeded and the failure path had
    // never run.
    EXPECT_TRUE(refused) << "no helper ever took a block";
    // Ties the refusal to the allocations the fixture made fail.
    EXPECT_GT(fixtures::FailingHelperAllocations::failures(), 0);
}

}  // namespace
