/*
 * Tests the reader that turns an equation text back into a list of terms. Texts printed by
 * printEquation have to return the terms they came from, and hand-typed ones have to give the
 * listed terms whatever their spacing, case or joining sign. Texts that do not read have to name
 * the term, its text and the reason. The number settings passed to the reader decide what counts
 * as a decimal or group separator, so a text has to be read under the settings it was written in.
 */
#include <gtest/gtest.h>

#include "support/number_settings_fixture.h"
#include "results/print_out.h"
#include "support/sample_fixture.h"
#include "signal/equation_reader.h"

namespace {

using EquationReader::readEquation;
using fixtures::english;
using fixtures::german;
using Terms::Term;
using Terms::TermList;

// The table as the equation text can hold it: a DC term's period is not part of the text.
TermList asWritten(TermList terms)
{
    // The reader gives a DC term the period 0, so the expected list needs the same before the two
    // can be compared.
    for (Term& t : terms) {
        if (t.functionCode == kDc) t.period = 0.0;
    }
    return terms;
}

TEST(EquationReader, ReadsBackEveryExample)
{
    // Four samples under four settings, each printed and read with the same settings.
    for (std::int16_t i = 1; i <= 4; ++i) {
        const Terms::TermList s = fixtures::loadedSample(i).terms;
        for (const auto& settings : {english(), german(), fixtures::french(), fixtures::turkish()}) {
            const std::string text = printOut::printEquation(s, settings);
            const auto read = readEquation(text, settings);
            // The message after << is evaluated on failure only, so error() is not called on a
            // successful reading.
            ASSERT_TRUE(read) << text << ": " << EquationReader::describe(read.error());
            EXPECT_EQ(*read, asWritten(s)) << text;
        }
    }
}

struct GoodCase {
    const char* text;
    bool germanSettings;
    TermList terms;
};

TEST(EquationReader, ReadsTextsAsWrittenAndAsEditedByHand)
{
    // A sign right after an exponent's E belongs to the number, any other may join two terms:
    // "1E+15+2E-3-1E-3" gives 1e15, 0.002 and -0.001. A joining minus passes into the magnitude,
    // so "- 1" is read as -1. Under German settings the point groups digits, which makes
    // "-1.000,5" -1000.5. An empty or blank text is a valid equation without terms, not a failure.
    const GoodCase cases[] = {
        {"1 + 2COS(2πn/4) + 1SIN(2πn/8)", false, {{1, kDc, 0}, {2, kCos, 4}, {1, kSin, 8}}},
        {"2,5COS(2πn/0,25) + -1.000,5", true, {{2.5, kCos, 0.25}, {-1000.5, kDc, 0}}},
        {"1E+15 + 1.5E-05SIN(2πn/-3)", false, {{1e15, kDc, 0}, {1.5e-5, kSin, -3}}},
        {"  3cos(2πn/2)+ 4 ", false, {{3, kCos, 2}, {4, kDc, 0}}},
        {"1 +\n2\n", false, {{1, kDc, 0}, {2, kDc, 0}}},
        {"2COS(2πn/4)+1", false, {{2, kCos, 4}, {1, kDc, 0}}},
        {"2COS(2πn/4) - 1", false, {{2, kCos, 4}, {-1, kDc, 0}}},
        {"2COS(2πn/4)-1+3sin(2πn/8)", false, {{2, kCos, 4}, {-1, kDc, 0}, {3, kSin, 8}}},
        {"1 -2SIN(2πn/8) - .5", false, {{1, kDc, 0}, {-2, kSin, 8}, {-0.5, kDc, 0}}},
        {"1 + -2COS(2πn/-4)", false, {{1, kDc, 0}, {-2, kCos, -4}}},
        {"1E+15+2E-3-1E-3", false, {{1e15, kDc, 0}, {2e-3, kDc, 0}, {-1e-3, kDc, 0}}},
        {"+1+2", false, {{1, kDc, 0}, {2, kDc, 0}}},
        {"5.E+2+1-2.e-1", false, {{500, kDc, 0}, {1, kDc, 0}, {-0.2, kDc, 0}}},
        {"1,E+2-1", true, {{100, kDc, 0}, {-1, kDc, 0}}},
        {"2COS(2πn/+4) - 1,5", true, {{2, kCos, 4}, {-1.5, kDc, 0}}},
        {"", false, {}},
        {"   ", false, {}},
    };
    for (const GoodCase& c : cases) {
        const auto read = readEquation(c.text, c.germanSettings ? german() : english());
        ASSERT_TRUE(read) << c.text << ": " << EquationReader::describe(read.error());
        EXPECT_EQ(*read, c.terms) << c.text;
    }
}

// The term number counts from 1, and termText is the piece of the equation that the error has to
// quote.
struct BadCase {
    const char* text;
    int term;
    const char* termText;
    const char* reason;
};

TEST(EquationReader, NamesTheTermThatDoesNotRead)
{
    // A joining plus is left out of the quoted term, a joining minus stays in it: "1 + two"
    // reports "two", "1 - two" reports "- two". A minus with nothing after it starts no new term,
    // so "2COS(2πn/4) -" fails as term 1 with the layout reason. "1E+400" is well formed but
    // beyond the range of a double, hence a reason of its own.
    const BadCase cases[] = {
        {"1 + 2COS(2πn/x)", 2, "2COS(2πn/x)", "the period is not a number"},
        {"1 + two", 2, "two", "the magnitude is not a number"},
        {"1 + 2COS(2πt/4)", 2, "2COS(2πt/4)", "a COS or SIN term reads magnitudeCOS(2πn/period) or magnitudeSIN(2πn/period)"},
        {"1 +  + 2", 2, "", "the term is empty"},
        {"COS(2πn/4)", 1, "COS(2πn/4)", "the magnitude is missing"},
        {"1E+400", 1, "1E+400", "the magnitude is too large or too small"},
        {"2,5", 1, "2,5", "the magnitude is not a number"},  // a German text under English settings
        {"2COS(2πn/4) -", 1, "2COS(2πn/4) -", "a COS or SIN term reads magnitudeCOS(2πn/period) or magnitudeSIN(2πn/period)"},
        {"1 - - 2", 2, "- - 2", "the magnitude is not a number"},
        {"1 - two", 2, "- two", "the magnitude is not a number"},
    };
    for (const BadCase& c : cases) {
        const auto read = readEquation(c.text, english());
        ASSERT_FALSE(read) << c.text;
        EXPECT_EQ(read.error().term, c.term) << c.text;
        EXPECT_EQ(read.error().text, c.termText) << c.text;
        EXPECT_EQ(read.error().reason, c.reason) << c.text;
    }
    EXPECT_EQ(EquationReader::describe({2, "two", "the magnitude is not a number"}),
              "Term 2 (\"two\"): the magnitude is not a number.");
}

// Typed by hand in each of the four settings, under Turkish character classes where there are any.
TEST(EquationReader, ReadsHandTypedTextsInEachSettings)
{
    const fixtures::TurkishCharacterClasses turkishClasses;
    for (const auto& [name, settings] : fixtures::fourSettings()) {
        // Spliced into the texts, so that one list serves all settings: "1" + d + "5" is "1.5" or
        // "1,5", and has to give 1.5 either way.
        const std::string d = settings.decimalSeparator;
        const std::pair<std::string, TermList> cases[] = {
            {"2COS(2πn/4)+1", {{2, kCos, 4}, {1, kDc, 0}}},
            {"2COS(2πn/4) - 1" + d + "5", {{2, kCos, 4}, {-1.5, kDc, 0}}},
            {"0" + d + "5sin(2πn/8)-2Sin(2πn/0" + d + "25)", {{0.5, kSin, 8}, {-2, kSin, 0.25}}},
            {"1 + 2SIN(2πn/4)", {{1, kDc, 0}, {2, kSin, 4}}},
        };
        for (const auto& [text, terms] : cases) {
            const auto read = readEquation(text, settings);
            ASSERT_TRUE(read) << name << ": " << text << ": " << EquationReader::describe(read.error());
            EXPECT_EQ(*read, terms) << name << ": " << text;
        }
    }
}

TEST(EquationReader, RefusesMoreTermsThanTheTableHolds)
{
    // The loop starts at 1 because the text already holds one term, which makes exactly kCapacity
    // of them. One more has to fail, and the error names the first term that no longer fits.
    std::string text = "1";
    for (int i = 1; i < kCapacity; ++i) text += " + 1";
    ASSERT_TRUE(readEquation(text, english()));
    EXPECT_EQ(readEquation(text, english())->size(), static_cast<std::size_t>(kCapacity));
    const auto tooMany = readEquation(text + " + 1", english());
    ASSERT_FALSE(tooMany);
    EXPECT_EQ(tooMany.error().term, kCapacity + 1);
}

}  // namespace
