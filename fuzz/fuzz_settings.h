#pragma once

#include <cstddef>
#include <cstdint>

#include "numbers/number_text.h"

namespace fuzz {

using NumberText::NegativeForm;
using NumberText::NumberSettings;

// Regional settings that a desktop can hand the window, with the separators of several bytes that
// some of them use. The first byte of a fuzz input picks one.
inline NumberSettings settingsFor(std::uint8_t pick)
{
    NumberSettings s;
    switch (pick % 9) {
    case 0:  // English (United States)
        break;
    case 1:  // German
        s.decimalSeparator = ",";
        s.groupSeparator = ".";
        break;
    case 2:  // French: U+202F narrow no-break space
        s.decimalSeparator = ",";
        s.groupSeparator = "\u202f";
        break;
    case 3:  // English (India), negatives in parentheses
        s.groupSizes = {3, 2};
        s.negativeForm = NegativeForm::parentheses;
        break;
    case 4:
        s.leadingZero = false;
        s.negativeForm = NegativeForm::trailingMinus;
        break;
    case 5:  // Swiss German: U+2019 right single quotation mark
        s.groupSeparator = "\u2019";
        s.negativeForm = NegativeForm::leadingMinusSpace;
        break;
    case 6:  // no grouping at all
        s.groupSizes = {};
        s.negativeForm = NegativeForm::trailingMinusSpace;
        break;
    case 7:  // Arabic separators U+066B and U+066C, which share their first byte
        s.decimalSeparator = "\u066b";
        s.groupSeparator = "\u066c";
        s.negativeForm = NegativeForm::parentheses;
        break;
    default:  // U+00A0 no-break space, four-digit groups, no leading zero
        s.decimalSeparator = ",";
        s.groupSeparator = "\u00a0";
        s.groupSizes = {4};
        s.leadingZero = false;
        break;
    }
    return s;
}

}  // namespace fuzz
