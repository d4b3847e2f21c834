/*
 * Checks the sampler, which turns a table of terms into samples, and the transform, which turns
 * samples into magnitudes, against fixed figures and exact double arithmetic. The helpers sample
 * and dft unwrap the optional results, and some tests chain them so that sampled signals feed the
 * transform. Both stages must also refuse counts outside the array.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/dft_math.h"
#include "analysis/sampling_math.h"
#include "signal/main_state.h"
#include "support/sample_fixture.h"

namespace {

using fixtures::table;

// A refusal is recorded as a failure but does not stop the test, which goes on with zeros.
Sequence sample(const MainState& s, int n, double fs)
{
    auto x = SamplingMath::sampleInput(fixtures::termsOf(s), static_cast<std::int16_t>(n), fs);
    EXPECT_TRUE(x.has_value());
    return x.value_or(Sequence{});
}

// Allows half a unit of the fourth decimal and checks only as many leading entries as are listed.
void expectNear4(const Sequence& actual, std::initializer_list<double> expected)
{
    int i = 0;
    for (double e : expected) {
        EXPECT_NEAR(actual[i], e, 0.00005) << "index " << i;
        ++i;
    }
}

TEST(Sampler, OneCosineAtHundredHertz)
{
    // The angle is 2πn / (period · fs), so n = 1 gives 2·cos(2π / 400) = 1.9998.
    const auto x = sample(table({{2, kCos, 4}}), 4, 100);
    expectNear4(x, {2.0, 1.9998, 1.9990, 1.9978});
    for (int i = 4; i < kCapacity; ++i) ASSERT_EQ(x[i], 0.0);
}

TEST(Sampler, DcCosineSine)
{
    const auto x = sample(table({{1, kDc, 1}, {2, kCos, 4}, {1, kSin, 8}}), 10, 5);
    expectNear4(x, {3.0, 3.0585, 2.9271, 2.6296, 2.2058, 1.7071, 1.1910, 0.7154, 0.3330, 0.0856});
}

TEST(Sampler, SumsTermsInTableOrderWithTheStatedTheta)
{
    const MainState s = table({{0.1, kCos, 3}, {0.7, kSin, 7}, {1e-3, kDc, 0}, {5, 2.0, 0}});
    const auto x = sample(s, 1001, 13);
    const double pi = 4.0 * std::atan(1.0);
    // Compared exactly: double addition depends on order, so reordering the terms or regrouping
    // the angle could change the last bits.
    for (int n = 0; n < 1001; ++n) {
        double sum = 0.0;
        sum = std::cos((2.0 * pi * n) / (3.0 * 13.0)) * 0.1 + sum;
        sum = std::sin((2.0 * pi * n) / (7.0 * 13.0)) * 0.7 + sum;
        sum = 1e-3 + sum;
        sum = 5.0 + sum;  // a code that is neither COS nor SIN counts as DC
        ASSERT_EQ(x[n], sum) << n;
    }
}

TEST(Sampler, DcNeedsNoPeriodOrFrequencyAndEmptyTableGivesZeros)
{
    // With period and fs both 0 the angle would be 0/0 at n = 0, so a DC term must be added
    // without one.
    const auto dc = sample(table({{4, kDc, 0}}), 3, 0);
    EXPECT_EQ(dc[0], 4);
    EXPECT_EQ(dc[2], 4);
    EXPECT_EQ(dc[3], 0);
    const auto empty = sample(MainState{}, 1001, 0);
    for (double v : empty) ASSERT_EQ(v, 0.0);
}

TEST(Sampler, NegativeFrequencyFlipsOnlyTheSine)
{
    const auto sinNeg = sample(table({{1, kSin, 4}}), 5, -10);
    const auto cosNeg = sample(table({{1, kCos, 4}}), 5, -10);
    const auto sinPos = sample(table({{1, kSin, 4}}), 5, 10);
    const auto cosPos = sample(table({{1, kCos, 4}}), 5, 10);
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(sinNeg[n], -sinPos[n]);
        EXPECT_EQ(cosNeg[n], cosPos[n]);
    }
}

TEST(Sampler, RefusesCountsOutsideTheTable)
{
    // A negative count of terms no longer has a shape: the terms are a list.
    for (auto [terms, n] : {std::pair{0, 1002}, {0, -1}, {1002, 4}, {32767, 32767}}) {
        const Terms::TermList list(static_cast<std::size_t>(terms), Terms::Term{1, kCos, 4});
        EXPECT_FALSE(SamplingMath::sampleInput(list, static_cast<std::int16_t>(n), 100)) << terms << " " << n;
    }
}

Sequence dft(const Sequence& x, int n)
{
    auto f = DFTMath::calculateDFT(x, static_cast<std::int16_t>(n));
    EXPECT_TRUE(f.has_value());
    return f.value_or(Sequence{});
}

TEST(Transform, SinglePrecisionRunningSums)
{
    // Bin 0 is the plain sum, 1100 in exact arithmetic; rounding to float after each addition
    // makes it drift to 1099.989, which a double accumulator would not reproduce.
    Sequence ones{};
    std::fill(ones.begin(), ones.begin() + 1000, 1.1);
    EXPECT_EQ(dft(ones, 1000)[0], 1099.989013671875);
    Sequence tenths{};
    std::fill(tenths.begin(), tenths.begin() + 1000, 0.1);
    EXPECT_EQ(dft(tenths, 1000)[0], 99.9990463256836);
}

TEST(Transform, ExampleSpectraAndPeriodicExtension)
{
    const auto f4 = dft(sample(table({{2, kCos, 4}}), 4, 100), 4);
    expectNear4(f4, {7.9965, 0.0022, 0.0015, 0.0022});

    const auto f10 = dft(sample(table({{1, kDc, 1}, {2, kCos, 4}, {1, kSin, 8}}), 10, 5), 10);
    expectNear4(f10, {17.8531, 6.7160, 2.6521, 1.8381, 1.5413, 1.4606, 1.5413, 1.8381, 2.6521, 6.7160});
    // Entries past N repeat the bins bit for bit: f10[23] equals f10[3].
    for (int k = 10; k < kCapacity; ++k) ASSERT_EQ(f10[k], f10[k % 10]) << k;
}

TEST(Transform, EdgeCountsZeroOneAndFull)
{
    Sequence x{};
    for (int i = 0; i < kCapacity; ++i) x[i] = std::sin(i * 0.37) + 0.1;
    for (double v : dft(x, 0)) ASSERT_EQ(v, 0.0);
    const auto one = dft(x, 1);
    // With N = 1 every entry repeats bin 0, the magnitude of x[0] = 0.1 after rounding to float.
    for (double v : one) ASSERT_EQ(v, std::abs(double(static_cast<float>(x[0]))));
    const auto full = dft(x, 1001);
    EXPECT_NE(full[1000], full[0]);  // computed, not repeated
    for (double v : full) ASSERT_GE(v, 0.0);
}

TEST(Transform, RefusesCountsBeyondTheArray)
{
    const Sequence x{};
    // The nearest refusals on either side of the accepted 0 to 1001, then the limits of int16_t,
    // which the cast leaves unchanged.
    for (int n : {-1, 1002, 32767, -32768}) EXPECT_FALSE(DFTMath::calculateDFT(x, static_cast<std::int16_t>(n))) << n;
}

}  // namespace
