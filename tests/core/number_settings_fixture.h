#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "numbers/number_text.h"

namespace fixtures {

using NumberText::NegativeForm;
using NumberText::NumberSettings;

inline NumberSettings english() { return NumberText::englishUnitedStates(); }

inline NumberSettings german()
{
    NumberSettings s;
    s.decimalSeparator = ",";
    s.groupSeparator = ".";
    return s;
}

// French: a narrow no-break space (three bytes in UTF-8) groups the digits.
inline NumberSettings french()
{
    NumberSettings s;
    s.decimalSeparator = ",";
    s.groupSeparator = "\u202f";
    return s;
}

// Indian grouping: three digits, then twos, and negatives in parentheses.
inline NumberSettings indianParentheses()
{
    NumberSettings s;
    s.groupSizes = {3, 2};
    s.negativeForm = NegativeForm::parentheses;
    return s;
}

inline NumberSettings noLeadingZeroTrailingMinus()
{
    NumberSettings s;
    s.leadingZero = false;
    s.negativeForm = NegativeForm::trailingMinus;
    return s;
}

// formatFixed(v, 6) reads back as v rounded to six decimals, and as the integer that rounds to.
inline ::testing::AssertionResult readsBackRoundedToSix(double v, const NumberSettings& settings)
{
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6).ptr;
    double shown = 0;
    std::from_chars(buffer, end, shown);
    const std::string text = NumberText::formatFixed(v, 6, settings);
    const auto back = NumberText::parseDouble(text, settings);
    if (!back || *back != shown) {
        return ::testing::AssertionFailure() << '"' << text << "\" does not read back as " << shown;
    }
    const auto integer = NumberText::parseInteger(text, settings);
    const auto expected = NumberText::roundInteger(shown);
    if (integer.ok() != expected.ok() || (expected && *integer != *expected)) {
        return ::testing::AssertionFailure() << '"' << text << "\" reads as another integer";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace fixtures
