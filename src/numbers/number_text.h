#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"

namespace NumberText {

enum class NegativeForm {
    leadingMinus,       // -1.1
    leadingMinusSpace,  // - 1.1
    trailingMinus,      // 1.1-
    trailingMinusSpace, // 1.1 -
    parentheses,        // (1.1)
};

// The user's regional number settings. Texts are UTF-8; separators may be several bytes long.
struct NumberSettings {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    // Digits per group, counted leftward from the decimal separator; the last size repeats.
    // Empty means no grouping.
    std::vector<int> groupSizes = {3};
    bool leadingZero = true;
    NegativeForm negativeForm = NegativeForm::leadingMinus;
};

// English (United States).
NumberSettings englishUnitedStates();

// The other common way of writing numbers: a decimal point and comma groups when settings has a
// decimal comma, else a decimal comma and point groups. Files written on another desktop are read
// in it when they do not read in the user's own settings.
NumberSettings otherDecimalForm(const NumberSettings& settings);

enum class ParseError { notANumber, outOfRange };

std::string formatFixed(double value, int digits, const NumberSettings& settings);
// formatFixed appended to out, for long listings.
void appendFixed(std::string& out, double value, int digits, const NumberSettings& settings);
std::string doubleText(double value, const NumberSettings& settings);
// As doubleText with at most the given number of significant digits (1 to 17): "0.458333" for 11/24
// at six.
std::string significantText(double value, int digits, const NumberSettings& settings);
std::string integerText(std::int16_t value);
// The shortest text that reads back to the same double ("0.1", "1e+300", "-2.5"), with the given
// decimal separator and no grouping. Not finite: "nan", "inf", "-inf".
std::string exactText(double value, std::string_view decimalSeparator = ".");

Expected<double, ParseError> parseDouble(std::string_view text, const NumberSettings& settings);
Expected<std::int16_t, ParseError> parseInteger(std::string_view text, const NumberSettings& settings);
// Nearest whole number, halves to the even neighbour; out of range outside -32768..32767.
Expected<std::int16_t, ParseError> roundInteger(double value);

// Nearest whole number with halves to the even neighbour, as a double (no range limit).
double roundHalfEven(double value);

// The digits with the settings' group separators between their groups, as formatFixed groups a
// whole part ("1234567" is "1,234,567" in English).
std::string groupedDigits(std::string_view digits, const NumberSettings& settings);
// Length of the group separator that text starts with as the readers take it (where the settings
// group with a space, any of the spaces), or 0.
std::size_t groupSeparatorLength(std::string_view text, const NumberSettings& settings);

}  // namespace NumberText
