#include <gtest/gtest.h>

#include "support/number_settings_fixture.h"
#include "analysis/sampling_math.h"
#include "results/print_out.h"
#include "signal/terms_file.h"

namespace {

using fixtures::english;
using fixtures::german;

TermArray terms(std::initializer_list<std::array<double, 3>> list, std::int16_t& count)
{
    MainState s;
    for (const auto& t : list) EXPECT_EQ(s.appendTerm(t[0], t[1], t[2]), TableStatus::ok);
    count = s.inputTerm;
    return s.inputArray;
}

TEST(Equation, Texts)
{
    struct Case {
        std::initializer_list<std::array<double, 3>> terms;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""},
        {{{4, kDc, 10}}, "4"},
        {{{1, kDc, 1}, {2, kCos, 4}, {1, kSin, 8}}, "1 + 2COS(2πn/4) + 1SIN(2πn/8)"},
        {{{2, kCos, 4}, {2, kCos, 8}, {2, kCos, 12}}, "2COS(2πn/4) + 2COS(2πn/8) + 2COS(2πn/12)"},
        {{{1, kDc, 1}, {-2, kSin, 4}}, "1 + -2SIN(2πn/4)"},
        {{{2, kCos, 4}, {3, kDc, 99}, {1, kSin, 8}}, "2COS(2πn/4) + 3 + 1SIN(2πn/8)"},
        {{{0.5, kCos, 1.0 / 3}}, "0.5COS(2πn/0.333333333333333)"},
    };
    for (const auto& c : cases) {
        std::int16_t count = 0;
        const TermArray table = terms(c.terms, count);
        EXPECT_EQ(printOut::printEquation(table, count, english()), c.text);
        EXPECT_EQ(printOut::printEquation(table, count, english()), c.text);  // rebuilt, never doubled
    }
}

// A code that is neither COS nor SIN (none of the program's own readers makes one) is DC wherever
// it shows: in the samples, the equation text and a saved terms file alike.
TEST(Equation, AnyOtherCodeIsDcEverywhere)
{
    std::int16_t count = 0;
    const TermArray table = terms({{5, 2.0, 3}, {1, kCos, 4}}, count);
    EXPECT_EQ(printOut::printEquation(table, count, english()), "5 + 1COS(2πn/4)");
    const auto x = SamplingMath::sampleInput(table, 1, 4, 1.0);
    ASSERT_TRUE(x);
    for (int n = 0; n < 4; ++n) EXPECT_EQ((*x)[n], 5.0) << n;
    const TermsFile::SignalFile file{{{5, 2.0, 3}}, std::nullopt, std::nullopt};
    EXPECT_EQ(TermsFile::termsFileText(file, english()), "# Karvex Fourier Analysis terms file\ndc:5:3\n");
}

TEST(Equation, RegionalDecimalSeparatorAndHiddenTerms)
{
    std::int16_t count = 0;
    const TermArray table = terms({{2.5, kCos, 1234.5}, {7, kSin, 1}}, count);
    EXPECT_EQ(printOut::printEquation(table, count, german()), "2,5COS(2πn/1234,5) + 7SIN(2πn/1)");
    EXPECT_EQ(printOut::printEquation(table, 1, german()), "2,5COS(2πn/1234,5)");
}

TEST(Response, Listings)
{
    Sequence x{};
    Sequence f{};
    x[0] = 2;
    x[1] = 0.5;
    f.fill(1234.5);
    EXPECT_EQ(printOut::printResponse(x, f, 3, -1, english()), " x[n] = { 2.00 , 0.50 , 0.00 , ...... + repeat term } ");
    EXPECT_EQ(printOut::printResponse(x, f, 2, 0, english()), " F[k] = { 1,234.50 , 1,234.50 , ...... + repeat term } ");
    EXPECT_EQ(printOut::printResponse(x, f, 0, -1, english()), " x[n] = { ...... + repeat term } ");
    EXPECT_EQ(printOut::printResponse(x, f, 0, 0, english()), " F[k] = { ...... + repeat term } ");
    EXPECT_EQ(printOut::printResponse(x, f, 1, 0, german()), " F[k] = { 1.234,50 , ...... + repeat term } ");
}

TEST(Response, FullListingHas1001Values)
{
    Sequence x{};
    for (int i = 0; i < kCapacity; ++i) x[i] = i;
    const std::string text = printOut::printResponse(x, x, 1001, -1, english());
    EXPECT_NE(text.find(" 1,000.00 , ...... + repeat term } "), std::string::npos);
    std::size_t commas = 0;
    for (std::size_t p = text.find(" , "); p != std::string::npos; p = text.find(" , ", p + 1)) ++commas;
    EXPECT_EQ(commas, 1001u);
}

}  // namespace
