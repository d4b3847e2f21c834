/*
 * Checks the texts made from a term list and from sampled or transformed values: the equation and
 * the listing of a response, each in English and German settings. Expected strings are compared in
 * full, so spacing and separators are part of what is fixed. One test takes the same odd term
 * through the equation, the sampler and the saved terms file, which must agree on what it means.
 */
#include <gtest/gtest.h>

#include "support/number_settings_fixture.h"
#include "analysis/sampling_math.h"
#include "results/print_out.h"
#include "signal/terms_file.h"

namespace {

using fixtures::english;
using fixtures::german;

Terms::TermList terms(std::initializer_list<Terms::Term> list)
{
    return list;
}

TEST(Equation, Texts)
{
    struct Case {
        std::initializer_list<Terms::Term> terms;
        const char* text;
    };
    // A DC term shows its coefficient alone, whatever its third value is, and may stand at any
    // place. A factor of 1 is written out, a negative one keeps the " + " before it, and 1.0 / 3
    // appears with 15 significant digits.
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
        const Terms::TermList table = terms(c.terms);
        EXPECT_EQ(printOut::printEquation(table, english()), c.text);
        EXPECT_EQ(printOut::printEquation(table, english()), c.text);  // rebuilt, never doubled
    }
}

// A code that is neither COS nor SIN (none of the program's own readers makes one) is DC wherever
// it shows: in the samples, the equation text and a saved terms file alike.
TEST(Equation, AnyOtherCodeIsDcEverywhere)
{
    const Terms::TermList table = terms({{5, 2.0, 3}, {1, kCos, 4}});
    EXPECT_EQ(printOut::printEquation(table, english()), "5 + 1COS(2πn/4)");
    // The span leaves out the cosine, so each sample is the plain 5.
    const auto x = SamplingMath::sampleInput(Terms::TermSpan(table).first(1), 4, 1.0);
    ASSERT_TRUE(x);
    for (int n = 0; n < 4; ++n) EXPECT_EQ((*x)[n], 5.0) << n;
    const TermsFile::SignalFile file{{{5, 2.0, 3}}, std::nullopt, std::nullopt};
    // The third value, 3, is saved although the equation does not show it.
    EXPECT_EQ(TermsFile::termsFileText(file, english()), "# Karvex Fourier Analysis terms file\ndc:5:3\n");
}

TEST(Equation, RegionalDecimalSeparatorAndHiddenTerms)
{
    const Terms::TermList table = terms({{2.5, kCos, 1234.5}, {7, kSin, 1}});
    // Equations use the regional decimal separator but no grouping: "1234,5", where a listing has
    // "1.234,50".
    EXPECT_EQ(printOut::printEquation(table, german()), "2,5COS(2πn/1234,5) + 7SIN(2πn/1)");
    EXPECT_EQ(printOut::printEquation(Terms::TermSpan(table).first(1), german()), "2,5COS(2πn/1234,5)");
}

TEST(Response, Listings)
{
    Sequence x{};
    Sequence f{};
    x[0] = 2;
    x[1] = 0.5;
    f.fill(1234.5);
    // The domain picks the sequence, x or f, and the count how many values are listed; a count of
    // 0 leaves just the ending.
    EXPECT_EQ(printOut::printResponse(x, f, 3, Domain::time, english()), " x[n] = { 2.00 , 0.50 , 0.00 , ...... + repeat term } ");
    EXPECT_EQ(printOut::printResponse(x, f, 2, Domain::frequency, english()), " F[k] = { 1,234.50 , 1,234.50 , ...... + repeat term } ");
    EXPECT_EQ(printOut::printResponse(x, f, 0, Domain::time, english()), " x[n] = { ...... + repeat term } ");
    EXPECT_EQ(printOut::printResponse(x, f, 0, Domain::frequency, english()), " F[k] = { ...... + repeat term } ");
    EXPECT_EQ(printOut::printResponse(x, f, 1, Domain::frequency, german()), " F[k] = { 1.234,50 , ...... + repeat term } ");
}

TEST(Response, FullListingHas1001Values)
{
    Sequence x{};
    for (int i = 0; i < kCapacity; ++i) x[i] = i;
    const std::string text = printOut::printResponse(x, x, 1001, Domain::time, english());
    // With x[i] = i, the last of 1001 values is 1000.
    EXPECT_NE(text.find(" 1,000.00 , ...... + repeat term } "), std::string::npos);
    std::size_t commas = 0;
    // A separator follows each value, the last included, so their number equals the count. The
    // comma in "1,000.00" has no spaces around it and isn't counted.
    for (std::size_t p = text.find(" , "); p != std::string::npos; p = text.find(" , ", p + 1)) ++commas;
    EXPECT_EQ(commas, 1001u);
}

}  // namespace
