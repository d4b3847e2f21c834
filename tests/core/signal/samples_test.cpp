/*
 * Checks the built-in example signals against terms and box texts written out by hand. An example
 * is loaded into one MainState through Terms::replaceTerms, the expected terms are appended one at
 * a time to a second, and the two tables must then agree in every cell and in the count. A second
 * test pins the order and codes of the second example's terms, and a third the indices that have
 * no example.
 */
#include <gtest/gtest.h>

#include "signal/main_state.h"
#include "signal/samples.h"

namespace {

TEST(Samples, EachExampleHoldsItsTermsCountAndBoxes)
{
    struct Case {
        int index;
        // Magnitude, function code and period, in the order appendTerm takes them.
        std::vector<std::array<double, 3>> terms;
        const char* n;
        const char* fs;
    };
    const Case cases[] = {
        {1, {{4, kDc, 10}}, "20", "5"},
        {2, {{1, kDc, 1}, {2, kCos, 4}, {1, kSin, 8}}, "10", "5"},
        {3, {{2, kCos, 4}}, "100", "10"},
        {4, {{2, kCos, 4}, {2, kCos, 8}, {2, kCos, 12}}, "600", "25"},
    };
    for (const auto& c : cases) {
        const auto example = Sample::builtIn(c.index);
        ASSERT_TRUE(example);
        MainState loaded;
        ASSERT_EQ(Terms::replaceTerms(loaded, example->terms), TableStatus::ok);
        MainState expected;
        for (const auto& t : c.terms) ASSERT_EQ(expected.appendTerm(t[0], t[1], t[2]), TableStatus::ok);
        EXPECT_EQ(loaded.inputArray, expected.inputArray) << c.index;
        EXPECT_EQ(loaded.inputTerm, expected.inputTerm) << c.index;
        EXPECT_EQ(example->noOfSample, c.n);
        EXPECT_EQ(example->samplingFrequency, c.fs);
    }
}

// The cells the second example's loader used to write, in the order it wrote them.
TEST(Samples, SecondExampleTermsInOrder)
{
    const auto example = Sample::builtIn(2);
    ASSERT_TRUE(example);
    std::vector<std::string> cells;
    for (std::size_t t = 0; t < example->terms.size(); ++t) {
        const Terms::Term& term = example->terms[t];
        const int values[] = {int(term.magnitude), int(term.functionCode), int(term.period)};
        // The name is a, then the row, then the term: term 1, {2, kCos, 4}, gives a01=2, a11=1 and
        // a21=4.
        for (int row = 0; row < 3; ++row) {
            cells.push_back("a" + std::to_string(row) + std::to_string(t) + "=" + std::to_string(values[row]));
        }
    }
    cells.push_back("n=" + std::to_string(example->terms.size()));
    const std::vector<std::string> expected = {"a00=1", "a10=-1", "a20=1", "a01=2", "a11=1", "a21=4",
                                               "a02=1", "a12=0",  "a22=8", "n=3"};
    EXPECT_EQ(cells, expected);
}

TEST(Samples, UnknownIndexHasNoExample)
{
    // The examples run from 1 to 4, so 0 and 5 are the nearest indices outside.
    for (int index : {0, 5, -1}) EXPECT_FALSE(Sample::builtIn(index)) << index;
}

}  // namespace
