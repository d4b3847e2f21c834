/*
 * Checks that bytes are UTF-8 text and offers the small steps for reading it line by line. The
 * check walks from one sequence to the next, while splitting and trimming return views into the
 * caller's text, which must outlive them.
 */
#include "signal/text_lines.h"

namespace TextLines {
namespace {

// Bytes taken by the UTF-8 sequence at text[i], or 0 when it is not a valid one (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t sequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned int low = 0x80, high = 0xBF;  // range of the second byte
    // A NUL byte is valid UTF-8 but is refused here as a sign of something other than text.
    if (lead < 0x80) return lead == 0 ? 0 : 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the bytes after the lead are read, as a sequence cut off by the end of the
    // text would be read past it.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

int firstLineNotText(std::string_view bytes)
{
    int line = 1;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = sequenceLength(bytes, i);
        if (length == 0) return line;
        // LF cannot occur inside a longer sequence, whose later bytes are all 0x80 or above.
        if (bytes[i] == '\n') ++line;
        i += length;
    }
    return 0;
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        // "a\nb" gives "a" and "b", while "a\n" gives "a" alone.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string asciiLowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string_view trimmed(std::string_view text)
{
    // CR counts as blank because splitLines leaves it at the end of a CR LF line.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace TextLines
