/*
 * Turns doubles and 16-bit integers into text and back under a NumberSettings passed to the calls,
 * so nothing is kept between them. Writing lets std::to_chars produce plain digits, then puts in
 * the regional decimal separator and, for fixed notation, the grouping and negative form. Reading
 * goes the other way: parseDouble peels off blanks and sign, checks the grouping, rebuilds a plain
 * number with a point and hands it to std::from_chars. Both directions share groupingOn and
 * groupSize, which is why text grouped by formatFixed reads back, and drawResponse relies on that
 * round trip.
 */
#include "numbers/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace NumberText {
namespace {

// Compared as doubles in roundInteger, which holds both limits exactly.
constexpr std::int16_t kMinInt16 = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t kMaxInt16 = std::numeric_limits<std::int16_t>::max();

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool startsWith(std::string_view text, std::string_view prefix)
{
    // An empty prefix counts as absent. Otherwise an empty separator would match at every
    // position.
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

// The spaces a group separator may be typed as: a French keyboard gives the plain or the no-break
// space where the settings name the narrow no-break space.
constexpr std::string_view kSpaces[] = {" ", "\u00a0", "\u202f"};

// Compares the whole separator, since the no-break spaces take two and three bytes in UTF-8.
bool isSpace(std::string_view separator)
{
    return std::find(std::begin(kSpaces), std::end(kSpaces), separator) != std::end(kSpaces);
}

// Blanks and line breaks around a number, as a pasted spreadsheet cell brings them. A no-break
// space is no blank: at either end it is a group separator without its digits.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Size of the group at position index (0 = the group next to the decimal separator).
int groupSize(const std::vector<int>& sizes, std::size_t index)
{
    // sizes must not be empty because of back(). Callers get here only after groupingOn has held,
    // in readWholePart by way of a separator that was accepted.
    const int size = index < sizes.size() ? sizes[index] : sizes.back();
    // A size of 0 or less means the rest of the digits form one group: with {3, 0}, 1234567 is
    // written "1234,567". With {3, 2} the 2 repeats and gives "12,34,567".
    return size > 0 ? size : std::numeric_limits<int>::max();
}

bool groupingOn(const NumberSettings& settings)
{
    return !settings.groupSizes.empty() && !settings.groupSeparator.empty() && settings.groupSizes[0] > 0;
}

// Appends digits with the group separator between the groups that the group sizes give.
void appendGrouped(std::string& out, std::string_view digits, const NumberSettings& settings)
{
    // Must come before any groupSize call, as the list of sizes may be empty.
    if (!groupingOn(settings)) {
        out += digits;
        return;
    }
    // Written right to left, a separator each time a group is full, then turned round in place.
    const std::size_t start = out.size();
    // Appended backwards below, because the final reverse works on bytes. A separator of several
    // bytes would otherwise come out with its bytes in the wrong order.
    const std::string& separator = settings.groupSeparator;
    std::size_t group = 0;
    int filled = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // Tested before the digit is written, so a separator appears only when another digit
        // follows: "123" gets none. For "1234567" the buffer grows to "765,432,1" and is reversed
        // to "1,234,567".
        if (filled == groupSize(settings.groupSizes, group)) {
            out.append(separator.rbegin(), separator.rend());
            ++group;
            filled = 0;
        }
        out += *it;
        ++filled;
    }
    // Starts at the old end of out, which leaves text already there, such as a negative prefix,
    // untouched.
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
}

// Goes together with negativeSuffix: a form puts its mark on one side, and parentheses put half on
// each. A new form needs a case in both and in stripNegativeForm.
std::string_view negativePrefix(NegativeForm form)
{
    switch (form) {
    case NegativeForm::leadingMinus: return "-";
    case NegativeForm::leadingMinusSpace: return "- ";
    case NegativeForm::parentheses: return "(";
    case NegativeForm::trailingMinus:
    case NegativeForm::trailingMinusSpace: return "";
    }
    // Reached only by a value that is none of the enumerators. With the empty suffix of
    // negativeSuffix it reads as a plain leading minus.
    return "-";
}

std::string_view negativeSuffix(NegativeForm form)
{
    switch (form) {
    case NegativeForm::trailingMinus: return "-";
    case NegativeForm::trailingMinusSpace: return " -";
    case NegativeForm::parentheses: return ")";
    case NegativeForm::leadingMinus:
    case NegativeForm::leadingMinusSpace: return "";
    }
    return "";
}

// Removes the regional negative mark, if the text carries it.
bool stripNegativeForm(std::string_view& text, NegativeForm form)
{
    switch (form) {
    case NegativeForm::parentheses:
        if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
            text = trimBlanks(text.substr(1, text.size() - 2));
            return true;
        }
        return false;
    case NegativeForm::trailingMinus:
    case NegativeForm::trailingMinusSpace:
        // One test serves both trailing forms, since the trim drops a space before the minus:
        // "1.1-" and "1.1 -" are read alike.
        if (!text.empty() && text.back() == '-') {
            text = trimBlanks(text.substr(0, text.size() - 1));
            return true;
        }
        return false;
    case NegativeForm::leadingMinusSpace:
        if (!text.empty() && text.front() == '-') {
            text = trimBlanks(text.substr(1));
            return true;
        }
        return false;
    case NegativeForm::leadingMinus:
        return false;  // read with the plain sign below
    }
    return false;
}

// Length of the group separator text starts with, or 0; where the settings group with a space, a
// space of any kind counts.
std::size_t groupSeparatorAt(std::string_view text, const NumberSettings& settings)
{
    // With grouping off no separator is recognised, so "1,234" is left with ",234" over and
    // parseDouble refuses it.
    if (!groupingOn(settings)) return 0;
    if (isSpace(settings.groupSeparator)) {
        // None of the spaces is the beginning of another, so the order of the list does not
        // matter. The size returned is that of the space found, which may differ from the length
        // of the one in the settings.
        for (std::string_view space : kSpaces) {
            if (text.starts_with(space)) return space.size();
        }
        return 0;
    }
    return startsWith(text, settings.groupSeparator) ? settings.groupSeparator.size() : 0;
}

// Reads the whole part, with group separators only where formatFixed would put them.
bool readWholePart(std::string_view& text, const NumberSettings& settings, std::string& digits)
{
    std::vector<std::string> groups(1);
    while (!text.empty()) {
        const std::size_t separator = groupSeparatorAt(text, settings);
        if (isDigit(text.front())) {
            groups.back() += text.front();
            text.remove_prefix(1);
        } else if (separator > 0 && !groups.back().empty() && text.size() > separator && isDigit(text[separator])) {
            text.remove_prefix(separator);
            groups.emplace_back();
        } else {
            break;
        }
    }
    // Digits without any separator are accepted at whatever length, so "1234567" reads as well as
    // "1,234,567".
    if (groups.size() > 1) {
        // Every group but the leftmost has exactly its size; the leftmost is not longer than its own.
        const std::size_t last = groups.size() - 1;
        for (std::size_t i = 0; i <= last; ++i) {
            // Groups are collected left to right but sizes count from the decimal separator, hence
            // last - i. "1,234" gives the groups "1" and "234" and passes, "12,34" fails on its
            // last group, and "1234,567" fails on its first.
            const auto expected = static_cast<std::size_t>(groupSize(settings.groupSizes, last - i));
            const bool fits = i == 0 ? groups[i].size() <= expected : groups[i].size() == expected;
            if (!fits) return false;
        }
    }
    for (const auto& group : groups) digits += group;
    return true;
}

std::string readDigits(std::string_view& text)
{
    std::string digits;
    while (!text.empty() && isDigit(text.front())) {
        digits += text.front();
        text.remove_prefix(1);
    }
    return digits;
}

Expected<double, ParseError> notANumber() { return Expected<double, ParseError>::failure(ParseError::notANumber); }

}  // namespace

NumberSettings englishUnitedStates() { return NumberSettings{}; }

double roundHalfEven(double value)
{
    // Infinities and NaN are passed through for the caller to judge.
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    // On an exact half the even neighbour is picked: 2.5 has floor 2 and stays 2, 3.5 has floor 3
    // and becomes 4. It holds below zero too: -2.5 has floor -3, and fmod gives -1, so the result
    // is -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

NumberSettings otherDecimalForm(const NumberSettings& settings)
{
    // Starts from a copy so that the negative form and the leading zero setting carry over.
    NumberSettings other = settings;
    const bool comma = settings.decimalSeparator == ",";
    other.decimalSeparator = comma ? "." : ",";
    other.groupSeparator = comma ? "," : ".";
    // Set even where settings has no grouping, so the other form accepts groups of three
    // regardless.
    other.groupSizes = {3};
    return other;
}

void appendFixed(std::string& out, double value, int digits, const NumberSettings& settings)
{
    // The sign bit is used because it also tells the sign of an infinity, and the digits below are
    // made from the absolute value.
    const bool negative = std::signbit(value);
    if (!std::isfinite(value)) {
        if (std::isnan(value)) {
            out += "NaN";
            return;
        }
        if (negative) out += negativePrefix(settings.negativeForm);
        out += "Infinity";
        if (negative) out += negativeSuffix(settings.negativeForm);
        return;
    }
    // The limit also bounds the buffer: the largest double has 309 digits before the point, and
    // with the point and 20 decimals that makes 330 characters.
    digits = std::clamp(digits, 0, 20);
    // Correctly rounded from the exact binary value, so ties of the printed digits go to even.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::fixed, digits);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);

    // A value that rounds to zero carries no negative mark.
    const bool marked = negative && text.find_first_not_of("0.") != std::string_view::npos;
    if (marked) out += negativePrefix(settings.negativeForm);
    // Without the leading zero setting 0.5 at two digits is written ".50", which parseDouble reads
    // back.
    if (whole != "0" || settings.leadingZero) appendGrouped(out, whole, settings);
    if (digits > 0) {
        out += settings.decimalSeparator;
        out += fraction;
    }
    if (marked) out += negativeSuffix(settings.negativeForm);
}

std::string groupedDigits(std::string_view digits, const NumberSettings& settings)
{
    std::string out;
    appendGrouped(out, digits, settings);
    return out;
}

std::size_t groupSeparatorLength(std::string_view text, const NumberSettings& settings)
{
    return groupSeparatorAt(text, settings);
}

std::string formatFixed(double value, int digits, const NumberSettings& settings)
{
    std::string out;
    appendFixed(out, value, digits, settings);
    return out;
}

std::string doubleText(double value, const NumberSettings& settings)
{
    // Fifteen significant digits hide the binary noise of a sum: 0.1 + 0.2 is shown as "0.3".
    return significantText(value, 15, settings);
}

// Uses only the decimal separator from the settings for finite values: no grouping, and a negative
// keeps a plain leading minus whatever the negative form.
std::string significantText(double value, int digits, const NumberSettings& settings)
{
    // Borrows the words of formatFixed, so here an infinity does carry the regional negative form.
    if (!std::isfinite(value)) return formatFixed(value, 0, settings);
    // Also catches negative zero, which to_chars would write as "-0".
    if (value == 0.0) return "0";
    // As %.<digits>g: plain for exponents -5..digits-1, exponent form beyond.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, std::clamp(digits, 1, 17));
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    // Without an exponent e is npos and the mantissa is the whole text.
    const std::string_view mantissa = text.substr(0, e);
    std::string out(mantissa);
    if (const std::size_t point = mantissa.find('.'); point != std::string_view::npos) {
        // Replaced rather than overwritten, since the separator may be longer than one byte.
        out.replace(point, 1, settings.decimalSeparator);
    }
    if (e != std::string_view::npos) {
        // "1e+20" becomes "1E+20"; the exponent keeps at least two digits.
        out += 'E';
        out += text.substr(e + 1);
    }
    return out;
}

std::string integerText(std::int16_t value)
{
    // The longest text, "-32768", takes six characters.
    char buffer[8];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string exactText(double value, std::string_view decimalSeparator)
{
    char buffer[64];
    // Without a precision to_chars picks the shortest digits that identify the double, in fixed or
    // exponent notation, whichever is shorter.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string out(buffer, result.ptr);
    if (const std::size_t point = out.find('.'); point != std::string::npos) {
        out.replace(point, 1, decimalSeparator);
    }
    return out;
}

// Accepts blanks, a sign or the regional negative mark, a whole part, a fraction and an exponent,
// and the text must be used up completely. The pieces are copied into number in the plain form
// from_chars understands.
Expected<double, ParseError> parseDouble(std::string_view text, const NumberSettings& settings)
{
    text = trimBlanks(text);
    bool negative = stripNegativeForm(text, settings.negativeForm);
    // Skipped once a regional mark was found, so a second sign as in "(-1.5)" stays in text and is
    // refused.
    if (!negative && !text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    // Only a minus is passed on, because from_chars does not accept a leading plus.
    std::string number = negative ? "-" : "";
    std::string whole;
    if (!readWholePart(text, settings, whole)) return notANumber();
    number += whole;
    std::string fraction;
    const bool hasPoint = startsWith(text, settings.decimalSeparator);
    if (hasPoint) {
        text.remove_prefix(settings.decimalSeparator.size());
        // Takes digits only, so a group separator after the decimal separator ends the number:
        // "1.234,5" is refused in the English settings.
        fraction = readDigits(text);
        number += '.';
        number += fraction;
    }
    // One side of the separator may be empty, as in "5." or ".5", but not both. This refuses empty
    // text, a lone sign and a lone separator.
    if (whole.empty() && fraction.empty()) return notANumber();
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        number += 'e';
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            number += text.front();
            text.remove_prefix(1);
        }
        const std::string exponent = readDigits(text);
        // An "e" with no digits after it is refused, where from_chars alone would stop before it
        // and accept the rest.
        if (exponent.empty()) return notANumber();
        number += exponent;
    }
    if (!text.empty()) return notANumber();

    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Kept apart from notANumber: "1e999" is well formed but too large for a double.
    if (ec == std::errc::result_out_of_range) {
        return Expected<double, ParseError>::failure(ParseError::outOfRange);
    }
    if (ec != std::errc{} || end != number.data() + number.size()) return notANumber();
    return value;
}

Expected<std::int16_t, ParseError> roundInteger(double value)
{
    const double rounded = roundHalfEven(value);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too. The check must precede the cast, which is undefined outside the range. Since it
    // looks at the rounded value, 32767.4 passes and 32767.5, rounded to 32768, does not.
    if (!(rounded >= kMinInt16 && rounded <= kMaxInt16)) {
        return Expected<std::int16_t, ParseError>::failure(ParseError::outOfRange);
    }
    return static_cast<std::int16_t>(rounded);
}

Expected<std::int16_t, ParseError> parseInteger(std::string_view text, const NumberSettings& settings)
{
    // Goes through a double, so fractions and exponents are allowed: "2.5" gives 2 and "1e3" gives
    // 1000. "40000" parses but fails in roundInteger with outOfRange.
    const auto value = parseDouble(text, settings);
    if (!value) return Expected<std::int16_t, ParseError>::failure(value.error());
    return roundInteger(*value);
}

}  // namespace NumberText
