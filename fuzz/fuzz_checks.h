#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "numbers/number_text.h"

namespace fuzz {

[[noreturn]] inline void violation(const char* what, std::string_view text, double value)
{
    std::fprintf(stderr, "%s: text \"%.*s\" value %.17g\n", what, static_cast<int>(text.size()), text.data(), value);
    __builtin_trap();
}

inline void require(bool holds, const char* what, std::string_view text, double value)
{
    if (!holds) violation(what, text, value);
}

// v as the standard library prints it in the given format, read back: the value that a text of v
// shows, or out of range when rounding has carried it past the largest double.
inline Expected<double, NumberText::ParseError> shownValue(double v, std::chars_format format, int precision)
{
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, format, precision).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    double shown = 0.0;
    const auto read = std::from_chars(buffer, end, shown);
    require(read.ptr == end && (read.ec == std::errc{} || read.ec == std::errc::result_out_of_range),
            "the standard library cannot read its own text", text, v);
    if (read.ec == std::errc::result_out_of_range) {
        return Expected<double, NumberText::ParseError>::failure(NumberText::ParseError::outOfRange);
    }
    return shown;
}

inline bool sameDouble(const Expected<double, NumberText::ParseError>& a,
                       const Expected<double, NumberText::ParseError>& b)
{
    if (a.ok() != b.ok()) return false;
    return a.ok() ? *a == *b : a.error() == b.error();
}

inline bool sameInteger(const Expected<std::int16_t, NumberText::ParseError>& a,
                        const Expected<std::int16_t, NumberText::ParseError>& b)
{
    if (a.ok() != b.ok()) return false;
    return a.ok() ? *a == *b : a.error() == b.error();
}

// Every text that the number texts write for v reads back to the value that it shows, and the
// integer reading of the six-decimal text is roundInteger of that value.
inline void checkRoundTrip(double v, const NumberText::NumberSettings& settings)
{
    using namespace NumberText;
    if (!std::isfinite(v)) return;

    for (const int digits : {2, 6}) {
        const std::string text = formatFixed(v, digits, settings);
        const auto shown = shownValue(v, std::chars_format::fixed, digits);
        require(shown.ok(), "a fixed text is beyond range", text, v);
        require(sameDouble(parseDouble(text, settings), shown), "a formatFixed text does not read back to its value",
                text, v);
        if (digits == 6) {
            require(sameInteger(parseInteger(text, settings), roundInteger(*shown)),
                    "parseInteger of the six-decimal text differs from roundInteger", text, v);
        }
    }

    const std::string text = doubleText(v, settings);
    require(sameDouble(parseDouble(text, settings), shownValue(v, std::chars_format::general, 15)),
            "a doubleText text does not read back to its value", text, v);
}

}  // namespace fuzz
