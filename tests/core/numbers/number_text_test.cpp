/*
 * Checks how numbers turn into text and text into numbers under several regional settings. Tables
 * of examples cover the writing side, the rounding to a sixteen-bit integer and the two parsers,
 * which must give either the exact value or the right kind of error. A round trip then joins the
 * two sides: what formatFixed writes has to come back through parseDouble and parseInteger as the
 * value it shows. The last test reads a text in the user's own decimal form first and in the other
 * one after that. The tests share no state.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>

#include "support/number_settings_fixture.h"
#include "numbers/either_form.h"

namespace {

using namespace NumberText;
using namespace fixtures;

struct FixedCase {
    double value;
    // Counts decimals, not significant digits: 100 with 6 gives "100.000000".
    int digits;
    NumberSettings settings;
    const char* text;
};

// Grouping has to follow rounding: 999.999 with two decimals becomes 1000.00 and only then needs
// its separator, "1,000.00". With group sizes 3 and 2 the last size repeats towards the left, so
// 123456789 gives "12,34,56,789".
TEST(FormatFixed, Examples)
{
    // Each of these differs from the English settings in one field, so a failing row points at
    // that field.
    NumberSettings parens = english();
    parens.negativeForm = NegativeForm::parentheses;
    NumberSettings noZero = english();
    noZero.leadingZero = false;
    const FixedCase cases[] = {
        {1234.5, 2, english(), "1,234.50"},
        {1234.5, 2, german(), "1.234,50"},
        {0.5, 2, english(), "0.50"},
        {0.5, 2, noZero, ".50"},
        {-2, 2, english(), "-2.00"},
        {-2, 2, parens, "(2.00)"},
        {100, 6, english(), "100.000000"},
        {0, 2, english(), "0.00"},
        {5, 6, english(), "5.000000"},
        {2000, 6, english(), "2,000.000000"},
        {1234567.891, 2, french(), "1\u202f234\u202f567,89"},
        {123456789, 0, indianParentheses(), "12,34,56,789"},
        {-1234567, 2, indianParentheses(), "(12,34,567.00)"},
        {-0.25, 2, noLeadingZeroTrailingMinus(), ".25-"},
        {166.66666666666666, 6, english(), "166.666667"},
        {0.125, 2, english(), "0.12"},      // an exact tie goes to the even digit
        {-0.001, 2, english(), "0.00"},     // rounds to zero: no negative mark
        {999.999, 2, english(), "1,000.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.digits, c.settings), c.text) << c.value;
    }
}

// At most fifteen significant digits are written, so 1/3 ends after fifteen threes.
// 123456789012345 just fits and stays plain, while 1e15 would need sixteen digits and becomes
// "1E+15". On the small side 0.0001 is still plain and 0.00001 is "1E-05", with at least two
// digits in the exponent. Negative zero loses its sign.
TEST(DoubleText, PlainUpToFifteenDigitsElseExponent)
{
    const std::pair<double, const char*> cases[] = {
        {4, "4"}, {10, "10"}, {2.5, "2.5"}, {-1, "-1"}, {0.1, "0.1"}, {1.0 / 3, "0.333333333333333"},
        {0, "0"}, {-0.0, "0"}, {1234567, "1234567"}, {123456789012345, "123456789012345"},
        {1e15, "1E+15"}, {1e300, "1E+300"}, {0.0001, "0.0001"}, {0.00001, "1E-05"}, {-2.5e-7, "-2.5E-07"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(doubleText(value, english()), text) << value;
    // The settings change the decimal separator, also in front of an exponent.
    EXPECT_EQ(doubleText(2.5, german()), "2,5");
    EXPECT_EQ(doubleText(1.5e20, german()), "1,5E+20");
}

// integerText takes no settings, so 32767 has no group separator. The two ends of the sixteen-bit
// range are among the values.
TEST(IntegerText, DigitsOnly)
{
    // The first pair names its type because the element type of the list is deduced from it; the
    // bare braces after it could not supply one.
    for (auto [value, text] : {std::pair<int, const char*>{20, "20"}, {600, "600"}, {-5, "-5"}, {0, "0"},
                               {-32768, "-32768"}, {32767, "32767"}}) {
        EXPECT_EQ(integerText(static_cast<std::int16_t>(value)), text);
    }
}

TEST(RoundInteger, HalvesToEvenAndSixteenBitRange)
{
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {2.4, 2}, {2.6, 3},
                                            {32767.4, 32767}, {-32768.5, -32768}, {-0.5, 0}};
    for (auto [value, expected] : cases) {
        const auto r = roundInteger(value);
        ASSERT_TRUE(r) << value;
        EXPECT_EQ(*r, expected) << value;
    }
    for (double value : {32767.5, 40000.0, -32768.6, 1e300, double(NAN), double(INFINITY)}) {
        const auto r = roundInteger(value);
        ASSERT_FALSE(r) << value;
        EXPECT_EQ(r.error(), ParseError::outOfRange);
    }
}

// The text is read as a decimal number and then rounded with halves to even, so "2.5" gives 2 and
// "3.5" gives 4. Six-decimal texts with group separators, such as "2,000.000000", are accepted.
TEST(ParseInteger, Examples)
{
    const std::pair<const char*, int> good[] = {{"4", 4}, {" 12 ", 12}, {"2.5", 2}, {"3.5", 4}, {"-2.5", -2},
                                                {"32767", 32767}, {"-32768.5", -32768}, {"4.6", 5},
                                                {"1,000.000000", 1000}, {"2,000.000000", 2000}, {"5.000000", 5}};
    for (auto [text, expected] : good) {
        const auto r = parseInteger(text, english());
        ASSERT_TRUE(r) << text;
        EXPECT_EQ(*r, expected) << text;
    }
    // A well-formed number that is too large is outOfRange, even "1e999", which no double can
    // hold; notANumber is for texts that are no number at all.
    const std::pair<const char*, ParseError> bad[] = {
        {"32767.5", ParseError::outOfRange}, {"40000", ParseError::outOfRange}, {"", ParseError::notANumber},
        {"abc", ParseError::notANumber}, {"1e999", ParseError::outOfRange}};
    for (auto [text, error] : bad) {
        const auto r = parseInteger(text, english());
        ASSERT_FALSE(r) << text;
        EXPECT_EQ(r.error(), error) << text;
    }
}

// Blanks, tabs and line breaks around the number are ignored. Where the settings group with a
// narrow no-break space, a plain or an ordinary no-break space between digits does as well. A
// plain leading minus is read even where negatives are written in parentheses.
TEST(ParseDouble, AcceptedForms)
{
    struct Case {
        const char* text;
        NumberSettings settings;
        double value;
    };
    const Case cases[] = {
        {"2", english(), 2}, {"  -4.25\t", english(), -4.25}, {"+7", english(), 7}, {".5", english(), 0.5},
        {"5.", english(), 5}, {"1e3", english(), 1000}, {"2.5E-2", english(), 0.025}, {"-1.5e+2", english(), -150},
        {"1.234,50", german(), 1234.5}, {"2,5", german(), 2.5}, {"100", german(), 100},
        {"1\u202f234,5", french(), 1234.5}, {"(2.00)", indianParentheses(), -2},
        {"12,34,567.5", indianParentheses(), 1234567.5}, {".25-", noLeadingZeroTrailingMinus(), -0.25},
        {"-3", indianParentheses(), -3},
        // Pasted from a spreadsheet cell or typed on a French keyboard.
        {"10\n", english(), 10}, {"\r\n 10\r\n", english(), 10}, {"2,5\n", german(), 2.5},
        {"1.234,5\r\n", turkish(), 1234.5}, {"1 000", french(), 1000}, {"1\u00a0000,5", french(), 1000.5},
        {"1\u202f000", french(), 1000}, {"12 345 678", french(), 12345678},
        {"\t1 000,5\r\n", french(), 1000.5},
    };
    for (const auto& c : cases) {
        const auto r = parseDouble(c.text, c.settings);
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(*r, c.value) << c.text;
    }
}

TEST(ParseDouble, RefusedForms)
{
    struct Case {
        const char* text;
        NumberSettings settings;
        ParseError error;
    };
    const Case cases[] = {
        {"", english(), ParseError::notANumber}, {"   ", english(), ParseError::notANumber},
        {"abc", english(), ParseError::notANumber}, {"1.2.3", english(), ParseError::notANumber},
        {"1,5", english(), ParseError::notANumber},      // a German comma is no group of three
        {"1,0000", english(), ParseError::notANumber}, {",100", english(), ParseError::notANumber},
        {"1.5", german(), ParseError::notANumber}, {"--1", english(), ParseError::notANumber},
        {"1e", english(), ParseError::notANumber}, {"e5", english(), ParseError::notANumber},
        {"nan", english(), ParseError::notANumber}, {"inf", english(), ParseError::notANumber},
        {"0x10", english(), ParseError::notANumber}, {"1 2", english(), ParseError::notANumber},
        {"(-2)", indianParentheses(), ParseError::notANumber}, {"+", english(), ParseError::notANumber},
        {".", english(), ParseError::notANumber}, {"1e400", english(), ParseError::outOfRange},
        {"-1e400", english(), ParseError::outOfRange},
        {"1\n0", english(), ParseError::notANumber}, {"1 000", english(), ParseError::notANumber},
        {"1  000", french(), ParseError::notANumber}, {"1 00", french(), ParseError::notANumber},
        {"1\t000", french(), ParseError::notANumber}, {"1 000", german(), ParseError::notANumber},
        {"\u00a010", french(), ParseError::notANumber},
    };
    for (const auto& c : cases) {
        const auto r = parseDouble(c.text, c.settings);
        ASSERT_FALSE(r) << c.text;
        EXPECT_EQ(r.error(), c.error) << c.text;
    }
}

// These texts have no separator, sign or leading zero, so no setting may change how they read.
TEST(ParseDouble, InitialWindowTextsReadAlikeEverywhere)
{
    for (const auto& settings : {english(), german(), french(), indianParentheses(), noLeadingZeroTrailingMinus()}) {
        for (auto [text, value] : {std::pair{"2", 2.0}, {"4", 4.0}, {"100", 100.0}}) {
            const auto r = parseDouble(text, settings);
            ASSERT_TRUE(r);
            EXPECT_EQ(*r, value);
        }
    }
}

// parseInteger(formatFixed(v, 6)) == roundInteger(v rounded to six decimals), under every settings value.
TEST(NumberText, SixDecimalRoundTrip)
{
    // The fixed seed gives the same values on every run with the same standard library, so a
    // failure can be repeated.
    std::mt19937_64 rng(12345);
    // Reaches a little past the sixteen-bit range, so some values must be refused by parseInteger
    // and by roundInteger alike.
    std::uniform_real_distribution<double> wide(-33000, 33000);
    // Values near the edges of rounding. 32767.4999996 alone would round to 32767, but its
    // six-decimal text is 32767.500000, which goes to the even 32768 and is out of range; the
    // expected integer must therefore come from the rounded value.
    std::vector<double> values = {2.5, 3.5, 166.66666666666666, 5, 0.25, -2.5, 2000, 1000, 0.4999995, 32767.4999996};
    for (int i = 0; i < 3000; ++i) values.push_back(wide(rng));
    for (const auto& settings : {english(), german(), french(), indianParentheses(), noLeadingZeroTrailingMinus()}) {
        for (double v : values) {
            // Asserted, so the first bad value ends the test and does not set off thousands of
            // further messages.
            ASSERT_TRUE(readsBackRoundedToSix(v, settings)) << v;
        }
    }
}

}  // namespace

namespace {

TEST(EitherForm, ReadsInTheOtherDecimalFormOnlyWhenTheOwnFails)
{
    const auto settings = NumberText::englishUnitedStates();
    // Returns a reader that gets its settings only when called, so that it can be run once for
    // each decimal form. The text is captured by value because the parameter, a temporary here, is
    // gone by then.
    const auto read = [](const std::string& text) {
        return [text](const NumberText::NumberSettings& s) { return NumberText::parseDouble(text, s); };
    };
    const auto own = NumberText::readInEitherForm(settings, read("2.5"));
    ASSERT_TRUE(own.result.ok());
    EXPECT_EQ(*own.result, 2.5);
    EXPECT_FALSE(own.otherForm);

    // Under English settings the comma would have to start a group of three digits, so "2,5" fails
    // there and is read again with a decimal comma. The note is made from the settings that
    // worked, not from those passed in.
    const auto comma = NumberText::readInEitherForm(settings, read("2,5"));
    ASSERT_TRUE(comma.result.ok());
    EXPECT_EQ(*comma.result, 2.5);
    EXPECT_TRUE(comma.otherForm);
    EXPECT_EQ(NumberText::otherFormNote(comma.used), "read with decimal comma");

    // When both forms fail, the flag stays false, so it does not tell a caller that the other form
    // was tried.
    const auto neither = NumberText::readInEitherForm(settings, read("abc"));
    EXPECT_FALSE(neither.result.ok());
    EXPECT_FALSE(neither.otherForm);
}

}  // namespace
