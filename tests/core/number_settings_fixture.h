#pragma once

#include "output/number_text.h"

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

}  // namespace fixtures
