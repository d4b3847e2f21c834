#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "numbers/number_text.h"

// A typed number stepped by whole units of its last written digit, as the Up and Down keys of a
// number box step it: "2.5" + 1 is "2.6", "10" + 1 is "11", "0.09" + 1 is "0.10", "9" + 1 is "10",
// "-0.1" + 1 is "0.0", and under German settings "1.000,5" + 1 is "1.000,6". The arithmetic is
// done on the written digits, so no digit changes but those the step reaches.
//
// How the text is written again:
// - Blanks and line breaks around the number stay as they are.
// - The decimals keep their number; leading zeros of the whole part go ("007" + 1 is "8"), but a
//   written "0" before the decimal separator stays, and a text without whole digits (".5") gets
//   none while its whole part is 0 (".9" + 1 is "1.0").
// - A whole part written with group separators is grouped again by the settings ("9,999" + 1 is
//   "10,000"); one written without stays without ("999" + 1 is "1000").
// - With an exponent, the digits before it step and the exponent stays as written ("2.5E3" + 1 is
//   "2.6E3", a step of 100).
// - A negative number keeps its sign as written, in whichever of the two forms the readers take
//   (the regional form or a plain leading minus), for as long as it stays below zero; a step to
//   zero or across it drops the sign, and a number that becomes negative gets a plain leading
//   minus, which every setting reads ("0.0" - 1 is "-0.1"). A leading "+" stays while the number
//   is not negative.
namespace NumberStep {

// text + units steps of its last written digit; nothing for a text that does not read as a
// number in the settings (not a number, or beyond the range of a double), or when the stepped
// text would not read.
std::optional<std::string> stepped(std::string_view text, int units, const NumberText::NumberSettings& settings);

// A box of whole numbers from lowest to highest, such as No of Sample: the text's number as the
// analysis reads it (rounded to a whole number, halves to the even one), plus units, kept within
// lowest and highest ("2000" - 1 is "1001" for N), written as a whole number without decimals or
// exponent ("10.5" + 1 is "11"), blanks around it and grouping as in the text. Nothing for a
// text that does not read as a number.
std::optional<std::string> steppedWhole(std::string_view text, int units, const NumberText::NumberSettings& settings,
                                        int lowest, int highest);

}  // namespace NumberStep
