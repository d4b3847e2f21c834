// Inputs from the fuzz targets in fuzz/ that sit at the edges of the number texts: the ends of the
// double range and separators of several bytes.
#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

#include "support/number_settings_fixture.h"

namespace {

using namespace NumberText;
using namespace fixtures;

// U+066B and U+066C share their first byte, so neither may be taken for the other half-read.
NumberSettings arabic()
{
    NumberSettings s;
    s.decimalSeparator = "\u066b";
    s.groupSeparator = "\u066c";
    s.negativeForm = NegativeForm::parentheses;
    return s;
}

struct TextCase {
    const char* text;
    NumberSettings settings;
    bool ok;
    double value;       // when ok
    ParseError error;   // when not
};

TEST(FuzzFindings, EdgeTexts)
{
    constexpr double kMax = std::numeric_limits<double>::max();
    const TextCase cases[] = {
        // doubleText of the largest doubles: fifteen digits round it past the range, so the text
        // is refused as out of range and never read as infinity.
        {"1.79769313486232E+308", english(), false, 0, ParseError::outOfRange},
        {"-1.79769313486232E+308", english(), false, 0, ParseError::outOfRange},
        {"1.7976931348623157E+308", english(), true, kMax, {}},
        {"4.94065645841247E-324", english(), true, std::numeric_limits<double>::denorm_min(), {}},
        {"(1\u066c234\u066b50)", arabic(), true, -1234.5, {}},
        {"1\u066b234\u066c50", arabic(), false, 0, ParseError::notANumber},
        {"1\u066c2345", arabic(), false, 0, ParseError::notANumber},
        {"24893489,e9", french(), true, 24893489e9, {}},
        {"1\u202f234\u202f", french(), false, 0, ParseError::notANumber},
        {"\t-008\t", english(), true, -8, {}},
    };
    for (const auto& c : cases) {
        const auto r = parseDouble(c.text, c.settings);
        ASSERT_EQ(r.ok(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(*r, c.value) << c.text;
        } else {
            EXPECT_EQ(r.error(), c.error) << c.text;
        }
    }
}

// The six-decimal text of the extreme values reads back as the fuzz target checks it.
TEST(FuzzFindings, ExtremeValuesReadBack)
{
    using limits = std::numeric_limits<double>;
    const double values[] = {limits::max(), -limits::max(), limits::min(), limits::denorm_min(), -0.0,
                             32767.4999995, -32768.4999995, 0.4999995};
    for (const auto& settings : {english(), french(), indianParentheses(), noLeadingZeroTrailingMinus(), arabic()}) {
        for (double v : values) {
            EXPECT_TRUE(readsBackRoundedToSix(v, settings)) << v;
        }
    }
}

}  // namespace
