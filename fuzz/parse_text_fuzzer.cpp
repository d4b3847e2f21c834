// Any text under any of the settings: parseDouble and parseInteger either fail cleanly or give a
// finite value whose own texts read back to it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "fuzz_settings.h"

namespace {

using namespace NumberText;

// Other blanks stay in the text: a no-break space at an end makes checkPlainNumber return without
// a verdict.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A plain number (sign, digits, decimal separator, exponent, nothing else) must read as
// std::from_chars reads it once the decimal separator is a point.
void checkPlainNumber(std::string_view text, const NumberSettings& settings,
                      const Expected<double, ParseError>& parsed)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // std::from_chars takes no leading plus, so one is dropped: "+5" becomes "5". "+-5" keeps its
    // plus, or it would pass as -5; from_chars then stops at once and nothing is checked.
    if (!text.empty() && text.front() == '+' && text.size() > 1 && text[1] != '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        // The whole separator is compared, as two separators can share their first byte. With a
        // decimal comma, "1,5" becomes "1.5".
        if (text.substr(i).starts_with(settings.decimalSeparator)) {
            plain += '.';
            i += settings.decimalSeparator.size();
            continue;
        }
        const char c = text[i];
        // A group separator, a parenthesis or an inner blank means the text is not plain, so
        // from_chars cannot judge it.
        if (!((c >= '0' && c <= '9') || c == 'e' || c == 'E' || c == '+' || c == '-')) return;
        plain += c;
        ++i;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // "1e" stops before the e and is left unchecked. An empty text gets past this line, but its
    // invalid_argument matches neither branch below.
    if (end != plain.data() + plain.size()) return;
    if (ec == std::errc::result_out_of_range) {
        fuzz::require(!parsed.ok() && parsed.error() == ParseError::outOfRange,
                      "a plain number beyond range is not refused as out of range", text, value);
    } else if (ec == std::errc{}) {
        fuzz::require(parsed.ok(), "a plain number is refused", text, value);
        fuzz::require(*parsed == value, "a plain number reads as another value", text, *parsed);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const NumberSettings settings = fuzz::settingsFor(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto parsed = parseDouble(text, settings);
    const auto integer = parseInteger(text, settings);
    if (!parsed) {
        fuzz::require(!integer.ok() && integer.error() == parsed.error(),
                      "parseInteger does not fail as parseDouble does", text, 0.0);
        // A refusal is checked too, so that a plain number wrongly refused is caught.
        checkPlainNumber(text, settings, parsed);
        return 0;
    }
    const double v = *parsed;
    fuzz::require(std::isfinite(v), "parseDouble gives a value that is not finite", text, v);
    fuzz::require(fuzz::sameInteger(integer, roundInteger(v)), "parseInteger differs from roundInteger of parseDouble",
                  text, v);
    // signbit also catches -0.0, which v < 0 would miss. The reverse is not required: "1e-5" has a
    // minus and reads positive.
    if (std::signbit(v)) {
        fuzz::require(text.find_first_of("-(") != std::string_view::npos, "a text without a negative mark reads negative",
                      text, v);
    }
    checkPlainNumber(text, settings, parsed);
    fuzz::checkRoundTrip(v, settings);
    return 0;
}
