// Stepping a typed number by units of its last written digit, in the regional settings.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "numbers/number_step.h"
#include "support/number_settings_fixture.h"

namespace {

using NumberText::NumberSettings;
using namespace fixtures;

struct StepCase {
    const char* settingsName;
    NumberSettings settings;
    const char* text;
    int units;
    std::optional<std::string> expected;  // nothing: left alone
};

void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.settingsName << " \"" << c.text << "\" " << (c.units >= 0 ? "+" : "") << c.units;
}

class Stepped : public ::testing::TestWithParam<StepCase> {};

TEST_P(Stepped, WritesTheStepInTheTextsOwnForm)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(NumberStep::stepped(c.text, c.units, c.settings), c.expected);
    if (c.expected) {
        // The stepped text reads as the number it shows, and the step back returns to its value.
        const auto there = NumberText::parseDouble(*c.expected, c.settings);
        ASSERT_TRUE(there) << *c.expected;
        const auto back = NumberStep::stepped(*c.expected, -c.units, c.settings);
        ASSERT_TRUE(back);
        EXPECT_EQ(*NumberText::parseDouble(*back, c.settings), *NumberText::parseDouble(c.text, c.settings));
    }
}

const NumberSettings kEnglish = english();
const NumberSettings kGerman = german();
const NumberSettings kFrench = french();
const NumberSettings kIndian = indianParentheses();
const NumberSettings kTrailing = noLeadingZeroTrailingMinus();
const std::nullopt_t kLeftAlone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    LastDigit, Stepped,
    ::testing::Values(
        StepCase{"en", kEnglish, "2.5", 1, "2.6"}, StepCase{"en", kEnglish, "10", 1, "11"},
        StepCase{"en", kEnglish, "0.05", 1, "0.06"}, StepCase{"en", kEnglish, "0.09", 1, "0.10"},
        StepCase{"en", kEnglish, "9", 1, "10"}, StepCase{"en", kEnglish, "9.99", 1, "10.00"},
        StepCase{"en", kEnglish, "2.5", -1, "2.4"}, StepCase{"en", kEnglish, "1.00", -1, "0.99"},
        StepCase{"en", kEnglish, "10.", 1, "11."},
        // Page Up and Page Down: ten units.
        StepCase{"en", kEnglish, "2.5", 10, "3.5"}, StepCase{"en", kEnglish, "2.5", -10, "1.5"},
        StepCase{"en", kEnglish, "95", 10, "105"},
        // No rounding, however many digits.
        StepCase{"en", kEnglish, "123456789012345678901234567890", 1, "123456789012345678901234567891"},
        StepCase{"en", kEnglish, "0.30000000000000004", -1, "0.30000000000000003"}));

INSTANTIATE_TEST_SUITE_P(
    AcrossZero, Stepped,
    ::testing::Values(
        StepCase{"en", kEnglish, "-0.1", 1, "0.0"}, StepCase{"en", kEnglish, "0.0", -1, "-0.1"},
        StepCase{"en", kEnglish, "0", -1, "-1"}, StepCase{"en", kEnglish, "-1", -1, "-2"},
        StepCase{"en", kEnglish, "-2.5", 10, "-1.5"}, StepCase{"en", kEnglish, "-0.5", 10, "0.5"},
        StepCase{"en", kEnglish, "+2.5", -30, "-0.5"}, StepCase{"en", kEnglish, "+1", 1, "+2"},
        StepCase{"en", kEnglish, "-0", 1, "1"}, StepCase{"en", kEnglish, "-0", -1, "-1"},
        // The regional form is kept while the number stays negative; a new sign is a plain minus.
        StepCase{"en-IN", kIndian, "(1.5)", -1, "(1.6)"}, StepCase{"en-IN", kIndian, "(0.1)", 1, "0.0"},
        StepCase{"en-IN", kIndian, "-1.5", -1, "-1.6"}, StepCase{"en-IN", kIndian, "0.0", -1, "-0.1"},
        StepCase{"en-IN", kIndian, "( 2 )", 1, "( 1 )"}, StepCase{"en-IN", kIndian, " (1) ", 1, " 0 "},
        StepCase{"trailing", kTrailing, "1.1-", 1, "1.0-"}, StepCase{"trailing", kTrailing, "0.1-", 1, "0.0"},
        StepCase{"trailing", kTrailing, "1.1 -", 11, "0.0"}, StepCase{"trailing", kTrailing, ".5", -6, "-.1"}));

INSTANTIATE_TEST_SUITE_P(
    WrittenForm, Stepped,
    ::testing::Values(
        // Blanks and line breaks around the number stay.
        StepCase{"en", kEnglish, "  2.5 \n", 1, "  2.6 \n"}, StepCase{"en", kEnglish, "\t7\r\n", -1, "\t6\r\n"},
        // Leading zeros go; a written 0 before the separator stays, a missing one stays missing.
        StepCase{"en", kEnglish, "007", 1, "8"}, StepCase{"en", kEnglish, ".5", 1, ".6"},
        StepCase{"en", kEnglish, ".9", 1, "1.0"}, StepCase{"en", kEnglish, "1.0", -1, "0.9"},
        StepCase{"en", kEnglish, ".5", -6, "-.1"},
        // Group separators where the text had them, by the settings' sizes.
        StepCase{"en", kEnglish, "9,999", 1, "10,000"}, StepCase{"en", kEnglish, "999", 1, "1000"},
        StepCase{"en", kEnglish, "1,000.5", -6, "999.9"}, StepCase{"en", kEnglish, "1,000,000", -1, "999,999"},
        StepCase{"en-IN", kIndian, "(1,00,000)", 1, "(99,999)"}, StepCase{"en-IN", kIndian, "99,999", 1, "1,00,000"},
        // The exponent stays as written; the digits before it step.
        StepCase{"en", kEnglish, "2.5E3", 1, "2.6E3"}, StepCase{"en", kEnglish, "1e-5", -1, "0e-5"},
        StepCase{"en", kEnglish, "9.9E+3", 1, "10.0E+3"}, StepCase{"fr", kFrench, "24893489,e9", 1, "24893490,e9"}));

INSTANTIATE_TEST_SUITE_P(
    Regional, Stepped,
    ::testing::Values(
        StepCase{"de", kGerman, "1.000,5", 1, "1.000,6"}, StepCase{"de", kGerman, "2,5", 1, "2,6"},
        StepCase{"de", kGerman, "9.999", 1, "10.000"}, StepCase{"de", kGerman, "0,09", 1, "0,10"},
        StepCase{"de", kGerman, "-0,1", 1, "0,0"}, StepCase{"de", kGerman, "0,0", -1, "-0,1"},
        StepCase{"fr", kFrench, "1\u202f000,5", 1, "1\u202f000,6"},
        // A plain or no-break space typed for the narrow one: grouped again in the settings' own.
        StepCase{"fr", kFrench, "9 999", 1, "10\u202f000"}, StepCase{"fr", kFrench, "9\u00a0999,5", 10, "10\u202f000,5"}));

INSTANTIATE_TEST_SUITE_P(
    NotANumber, Stepped,
    ::testing::Values(
        StepCase{"en", kEnglish, "", 1, kLeftAlone}, StepCase{"en", kEnglish, "  ", 1, kLeftAlone},
        StepCase{"en", kEnglish, "abc", 1, kLeftAlone}, StepCase{"en", kEnglish, "2.5.1", 1, kLeftAlone},
        StepCase{"en", kEnglish, "1,00", 1, kLeftAlone}, StepCase{"en", kEnglish, "2,5x", -1, kLeftAlone},
        StepCase{"de", kGerman, "2.5", 1, kLeftAlone}, StepCase{"en", kEnglish, "e5", 1, kLeftAlone},
        // Beyond the range of a double, before the step or after it.
        StepCase{"en", kEnglish, "1e400", -1, kLeftAlone},
        StepCase{"en", kEnglish, "1.7976931348623157E308", 10, kLeftAlone}));

struct WholeCase {
    const char* settingsName;
    NumberSettings settings;
    const char* text;
    int units;
    std::optional<std::string> expected;
};

void PrintTo(const WholeCase& c, std::ostream* out)
{
    *out << c.settingsName << " \"" << c.text << "\" " << (c.units >= 0 ? "+" : "") << c.units;
}

class SteppedWhole : public ::testing::TestWithParam<WholeCase> {};

// No of Sample: whole samples, 0 to 1001.
TEST_P(SteppedWhole, StaysAWholeNumberWithinTheLimits)
{
    const WholeCase& c = GetParam();
    EXPECT_EQ(NumberStep::steppedWhole(c.text, c.units, c.settings, 0, 1001), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    SampleCount, SteppedWhole,
    ::testing::Values(
        WholeCase{"en", kEnglish, "10", 1, "11"}, WholeCase{"en", kEnglish, "10", -10, "0"},
        WholeCase{"en", kEnglish, "0", -1, "0"}, WholeCase{"en", kEnglish, "1001", 1, "1001"},
        WholeCase{"en", kEnglish, "1000", 10, "1001"}, WholeCase{"en", kEnglish, "5", -10, "0"},
        WholeCase{"en", kEnglish, "2000", -1, "1001"}, WholeCase{"en", kEnglish, "-5", 1, "0"},
        // As the analysis reads it: rounded, halves to the even number.
        WholeCase{"en", kEnglish, "10.5", 1, "11"}, WholeCase{"en", kEnglish, "11.5", 1, "13"},
        WholeCase{"en", kEnglish, "1e2", 1, "101"}, WholeCase{"en", kEnglish, "+7", -1, "6"},
        WholeCase{"en", kEnglish, " 20 \n", 1, " 21 \n"}, WholeCase{"en", kEnglish, "1,000", 1, "1,001"},
        WholeCase{"de", kGerman, "1.000", -1, "999"}, WholeCase{"de", kGerman, "20,4", 1, "21"},
        WholeCase{"en", kEnglish, "", 1, std::nullopt}, WholeCase{"en", kEnglish, "ten", 1, std::nullopt},
        WholeCase{"en", kEnglish, "1e400", -1, std::nullopt}));

}  // namespace
