/*
 * Turns UTF-16 bytes into UTF-8 in two steps: utf16Of tells the byte order from the first two
 * bytes, and utf8FromUtf16 takes that answer, drops those bytes and decodes the rest. Each decoded
 * code point goes through appendUtf8, and line feeds are counted on the way so that a failure can
 * name its line. Nothing is kept between calls.
 */
#include "files/text_encoding.h"

namespace TextEncoding {

// Picks one to four bytes by the size of c and does not check c itself: surrogates have to be
// joined or refused before. U+20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::optional<Utf16> utf16Of(std::string_view bytes)
{
    if (bytes.size() < 2) return std::nullopt;
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (first == 0xFF && second == 0xFE) return Utf16::littleEndian;
    if (first == 0xFE && second == 0xFF) return Utf16::bigEndian;
    return std::nullopt;
}

Expected<std::string, DecodeError> utf8FromUtf16(std::string_view bytes, Utf16 form)
{
    using Result = Expected<std::string, DecodeError>;
    // The mark is dropped unread, so bytes must hold at least two; a form that came from utf16Of
    // on the same bytes ensures that.
    bytes.remove_prefix(2);
    std::string out;
    out.reserve(bytes.size() / 2);
    int line = 1;
    const auto unit = [&](std::size_t at) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        return form == Utf16::littleEndian ? static_cast<char32_t>(a | b << 8) : static_cast<char32_t>(a << 8 | b);
    };
    const std::string notText = "this is not text (UTF-16 with ";
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        if (i + 1 >= bytes.size()) return Result::failure({line, notText + "an odd number of bytes)"});
        char32_t c = unit(i);
        if (c >= 0xDC00 && c <= 0xDFFF) return Result::failure({line, notText + "a surrogate without its pair)"});
        if (c >= 0xD800 && c <= 0xDBFF) {
            // A pair needs the bytes up to i + 3. Where they are missing, low becomes 0 and fails
            // the range test below. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            const char32_t low = i + 3 < bytes.size() ? unit(i + 2) : 0;
            if (low < 0xDC00 || low > 0xDFFF) return Result::failure({line, notText + "a surrogate without its pair)"});
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        if (c == '\n') ++line;
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace TextEncoding
