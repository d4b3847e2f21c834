#include "numbers/number_step.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace NumberStep {
namespace {

using NumberText::NumberSettings;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A number text as it is written: what stands around the digits, and the digits themselves.
struct Written {
    double value = 0.0;
    std::string_view before;     // blanks and the sign (or "(") before the digits
    std::string whole;           // the whole part's digits, group separators left out
    bool grouped = false;        // the whole part was written with group separators
    bool decimalSeparator = false;
    std::string fraction;        // the digits after the decimal separator
    std::string_view exponent;   // "E+3" as written, or empty
    std::string_view after;      // the sign (or ")") and blanks after the digits
    bool negative() const { return std::signbit(value); }
};

// The parts of a text that reads as a number in the settings, or nothing. The reader has checked
// the text, so its parts need only be found, in the order the reader takes them.
std::optional<Written> written(std::string_view text, const NumberSettings& settings)
{
    const auto value = NumberText::parseDouble(text, settings);
    if (!value) return std::nullopt;
    Written w;
    w.value = *value;
    const std::string_view separator = settings.decimalSeparator;
    const auto separatorAt = [&](std::size_t i) { return !separator.empty() && text.substr(i).starts_with(separator); };
    std::size_t i = 0;
    while (i < text.size() && !isDigit(text[i]) && !separatorAt(i)) ++i;
    w.before = text.substr(0, i);
    while (i < text.size()) {
        if (isDigit(text[i])) {
            w.whole += text[i++];
            continue;
        }
        const std::size_t group = NumberText::groupSeparatorLength(text.substr(i), settings);
        if (group == 0 || w.whole.empty() || i + group >= text.size() || !isDigit(text[i + group])) break;
        w.grouped = true;
        i += group;
    }
    if (separatorAt(i)) {
        w.decimalSeparator = true;
        for (i += separator.size(); i < text.size() && isDigit(text[i]); ++i) w.fraction += text[i];
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const std::size_t start = i++;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
        w.exponent = text.substr(start, i - start);
    }
    w.after = text.substr(i);
    return w;
}

std::string_view leadingBlanks(std::string_view text)
{
    std::size_t n = 0;
    while (n < text.size() && isBlank(text[n])) ++n;
    return text.substr(0, n);
}

std::string_view trailingBlanks(std::string_view text)
{
    std::size_t n = 0;
    while (n < text.size() && isBlank(text[text.size() - 1 - n])) ++n;
    return text.substr(text.size() - n);
}

// Decimal digit strings without a sign; leading zeros are allowed.
std::string_view withoutLeadingZeros(std::string_view digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

int compareDigits(std::string_view a, std::string_view b)
{
    a = withoutLeadingZeros(a);
    b = withoutLeadingZeros(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

std::string addDigits(std::string_view a, std::string_view b)
{
    std::string sum;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int d = da + db + carry;
        sum += static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return sum;
}

// a - b for a >= b.
std::string subtractDigits(std::string_view a, std::string_view b)
{
    std::string difference;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        int d = (a[a.size() - 1 - i] - '0') - db - borrow;
        borrow = d < 0 ? 1 : 0;
        difference += static_cast<char>('0' + d + 10 * borrow);
    }
    std::reverse(difference.begin(), difference.end());
    return difference;
}

struct Signed {
    std::string digits;
    bool negative;
};

// digits (negative or not) + units; zero is not negative.
Signed add(const Signed& number, int units)
{
    const std::string step = std::to_string(std::llabs(static_cast<long long>(units)));
    Signed sum;
    if (number.negative == (units < 0)) {
        sum = {addDigits(number.digits, step), number.negative};
    } else if (compareDigits(number.digits, step) >= 0) {
        sum = {subtractDigits(number.digits, step), number.negative};
    } else {
        sum = {subtractDigits(step, number.digits), !number.negative};
    }
    if (withoutLeadingZeros(sum.digits).empty()) sum.negative = false;
    return sum;
}

// What stands before and after the digits of a number that is now negative or not: the text's
// own marks while the sign stays, else the blanks around it, with a plain minus for a negative.
std::string signedText(const Written& w, bool negative, std::string_view digits)
{
    std::string text;
    if (negative == w.negative()) {
        text = w.before;
        text += digits;
        text += w.after;
        return text;
    }
    text = leadingBlanks(w.before);
    if (negative) text += '-';
    text += digits;
    text += negative ? w.after : trailingBlanks(w.after);
    return text;
}

std::optional<std::string> readable(std::string text, const NumberSettings& settings)
{
    if (!NumberText::parseDouble(text, settings)) return std::nullopt;
    return text;
}

}  // namespace

std::optional<std::string> stepped(std::string_view text, int units, const NumberSettings& settings)
{
    const std::optional<Written> w = written(text, settings);
    if (!w) return std::nullopt;
    const std::size_t decimals = w->fraction.size();
    Signed number = add({w->whole + w->fraction, w->negative()}, units);
    if (number.digits.size() < decimals + 1) number.digits.insert(0, decimals + 1 - number.digits.size(), '0');

    const std::string_view wholeDigits =
        withoutLeadingZeros(std::string_view(number.digits).substr(0, number.digits.size() - decimals));
    std::string digits;
    if (!wholeDigits.empty()) {
        digits = w->grouped ? NumberText::groupedDigits(wholeDigits, settings) : std::string(wholeDigits);
    } else if (!w->whole.empty()) {
        digits = "0";
    }
    if (w->decimalSeparator) {
        digits += settings.decimalSeparator;
        digits += std::string_view(number.digits).substr(number.digits.size() - decimals);
    }
    digits += w->exponent;
    return readable(signedText(*w, number.negative, digits), settings);
}

std::optional<std::string> steppedWhole(std::string_view text, int units, const NumberSettings& settings, int lowest,
                                        int highest)
{
    const std::optional<Written> w = written(text, settings);
    if (!w) return std::nullopt;
    const double target = std::clamp(NumberText::roundHalfEven(w->value) + units, static_cast<double>(lowest),
                                     static_cast<double>(highest));
    const auto whole = static_cast<long long>(target);
    const std::string digits = std::to_string(std::llabs(whole));
    std::string out(leadingBlanks(w->before));
    if (whole < 0) out += '-';
    out += w->grouped ? NumberText::groupedDigits(digits, settings) : digits;
    out += trailingBlanks(w->after);
    return readable(std::move(out), settings);
}

}  // namespace NumberStep
