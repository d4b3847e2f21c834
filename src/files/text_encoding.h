#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/expected.h"

// Text as Windows editors save it: "Unicode" in Notepad is UTF-16 with a byte order mark, little
// endian (FF FE) or big endian (FE FF). Read files turn into UTF-8 here, before any other reading.
namespace TextEncoding {

enum class Utf16 { littleEndian, bigEndian };

// The UTF-16 form that bytes start with the byte order mark of, or nothing.
std::optional<Utf16> utf16Of(std::string_view bytes);

// Why UTF-16 text cannot be decoded, at which line (1-based) of it.
struct DecodeError {
    int line = 1;
    std::string reason;
};

// A code point appended to out as UTF-8.
void appendUtf8(std::string& out, char32_t c);

// The text after its UTF-16 byte order mark, as UTF-8. Refuses an odd number of bytes and a
// surrogate without its pair.
Expected<std::string, DecodeError> utf8FromUtf16(std::string_view bytes, Utf16 form);

}  // namespace TextEncoding
