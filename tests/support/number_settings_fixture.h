#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <string>
#include <vector>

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

// Turkish: written like German; its dotted and dotless i are what trip a locale's case rules.
inline NumberSettings turkish() { return german(); }

// The four settings each rule of typed, pasted and file input is tried in.
struct NamedSettings {
    const char* name;
    NumberSettings settings;
};
inline std::vector<NamedSettings> fourSettings()
{
    return {{"en_US", english()}, {"de_DE", german()}, {"fr_FR", french()}, {"tr_TR", turkish()}};
}

// The C library's character classes set to Turkish while it lives, where the system has the locale
// (the core tests are given one of their own through LOCPATH): there tolower('I') is not 'i'.
class TurkishCharacterClasses {
public:
    TurkishCharacterClasses() : before_(std::setlocale(LC_CTYPE, nullptr))
    {
        active_ = std::setlocale(LC_CTYPE, "tr_TR.UTF-8") != nullptr;
    }
    ~TurkishCharacterClasses() { std::setlocale(LC_CTYPE, before_.c_str()); }
    bool active() const { return active_; }

private:
    std::string before_;
    bool active_ = false;
};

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
