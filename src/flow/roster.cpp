/*
 * Turns roster bytes into names with line numbers, and matches folder or file names against them.
 * readRoster brings the input to UTF-8, checks it, and only then splits it by CSV record or by
 * line, since the decoding below relies on valid text. Folding is the shared rule: readRoster
 * finds duplicates by it, and matchOf folds the entry itself but expects its list folded by the
 * caller. The index it returns refers to that list.
 */
#include "flow/roster.h"

#include <algorithm>
#include <map>

#include "core/quoted_input.h"
#include "core/sentence.h"
#include "files/text_encoding.h"
#include "signal/text_lines.h"

namespace Roster {
namespace {

using Result = Expected<std::vector<Name>, std::string>;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The code point at text[i] and its length in bytes; text is valid UTF-8.
char32_t decodeAt(std::string_view text, std::size_t i, std::size_t& length)
{
    const auto byte = [&](std::size_t at) { return static_cast<char32_t>(static_cast<unsigned char>(text[at])); };
    const char32_t lead = byte(i);
    if (lead < 0x80 || i + 1 >= text.size()) {
        length = 1;
        return lead;
    }
    if (lead < 0xE0) {
        length = 2;
        // The bytes C3 85 give 0x03 << 6 | 0x05 = 0xC5, the letter Å.
        return (lead & 0x1F) << 6 | (byte(i + 1) & 0x3F);
    }
    if (lead < 0xF0 && i + 2 < text.size()) {
        length = 3;
        return (lead & 0x0F) << 12 | (byte(i + 1) & 0x3F) << 6 | (byte(i + 2) & 0x3F);
    }
    length = std::min<std::size_t>(4, text.size() - i);
    return 0x10000;  // past the letters that are lowered: kept as it is
}

char32_t lowered(char32_t c)
{
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    // 0xD7 is the multiplication sign, which sits among the capitals and has no lower form.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    // In these ranges a capital and its small letter are neighbours, but which of the two is even
    // changes: U+0160 is even and becomes U+0161, while U+0179 is odd and becomes U+017A.
    const bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1)) return c + 1;
    if (c == 0x178) return 0xFF;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

// Blanks and no-break spaces may alternate, so ordinary trimming is repeated after each one
// removed. The result is a view into the caller's text and lives no longer than it.
std::string_view trimmedName(std::string_view text)
{
    text = TextLines::trimmed(text);
    // A no-break space around a name, as spreadsheets keep it.
    while (text.substr(0, 2) == "\xC2\xA0") text = TextLines::trimmed(text.substr(2));
    while (text.size() >= 2 && text.substr(text.size() - 2) == "\xC2\xA0") {
        text = TextLines::trimmed(text.substr(0, text.size() - 2));
    }
    return text;
}

// The separator of a CSV as its header row shows it: a comma, else a semicolon or a tab.
char separatorOf(std::string_view header)
{
    if (header.find(',') != std::string_view::npos) return ',';
    if (header.find(';') != std::string_view::npos) return ';';
    if (header.find('\t') != std::string_view::npos) return '\t';
    return ',';
}

// The first field of the record at text[i] (RFC 4180: quoted fields may hold separators, quotes
// doubled, line breaks); i and line move past the record.
std::string firstFieldAt(std::string_view text, char separator, std::size_t& i, int& line)
{
    std::string field;
    bool quoted = false;
    bool inField = true;  // until the first separator of the record
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A doubled quote has to be tested before a single one, or it would close and reopen the
        // field and lose the character: "Berg, ""Anna""",12 gives Berg, "Anna".
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            if (inField) field += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == separator) {
            inField = false;
        } else if (!quoted && c == '\n') {
            ++line;
            ++i;
            break;
        } else {
            if (c == '\n') ++line;
            // Outside quotes a carriage return is dropped, so a CRLF row end leaves nothing on the
            // name in a one-column file.
            if (inField && (quoted || c != '\r')) field += c;
        }
    }
    return field;
}

// The first field of each record of a CSV and the line it starts on, its header row left out.
std::vector<Name> firstFields(std::string_view text)
{
    const char separator = separatorOf(text.substr(0, text.find('\n')));
    std::vector<Name> records;
    int line = 1;
    for (std::size_t i = 0; i < text.size();) {
        // Taken before the call, since a quoted line break moves line on within the record.
        const int start = line;
        std::string field = firstFieldAt(text, separator, i, line);
        // Blank rows stay in as empty names; readRoster drops them.
        records.push_back({std::move(field), start});
    }
    if (!records.empty()) records.erase(records.begin());  // the header row
    return records;
}

std::vector<Name> linesOf(std::string_view text)
{
    std::vector<Name> names;
    int line = 0;
    for (const std::string_view raw : TextLines::splitLines(text)) {
        ++line;
        const std::string_view name = trimmedName(raw);
        if (name.empty() || name.front() == '#') continue;
        names.push_back({std::string(name), line});
    }
    return names;
}

}  // namespace

std::string folded(std::string_view name)
{
    name = trimmedName(name);
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        std::size_t length = 1;
        const char32_t c = decodeAt(name, i, length);
        const char32_t lower = lowered(c);
        // Unchanged characters are copied as bytes rather than encoded again: for a four-byte
        // character c is only the placeholder 0x10000.
        if (lower == c) {
            out.append(name.substr(i, length));
        } else {
            TextEncoding::appendUtf8(out, lower);
        }
        i += length;
    }
    return out;
}

int matchOf(const std::vector<std::string>& foldedNames, std::string_view entryName)
{
    const std::string entry = folded(entryName);
    int best = -1;
    for (std::size_t i = 0; i < foldedNames.size(); ++i) {
        const std::string& name = foldedNames[i];
        if (name == entry) return static_cast<int>(i);
        // An empty name would be a prefix of every entry, and entry[name.size()] below needs the
        // entry to be longer than the name.
        if (name.empty() || entry.size() <= name.size() || entry.compare(0, name.size(), name) != 0) continue;
        const auto next = static_cast<unsigned char>(entry[name.size()]);
        // With "anna" and "anna berg" as names, "Anna Berg_123" fits both and the longer wins,
        // while "Annabel" fits neither because b follows. Bytes from 0x80 up belong to a non-ASCII
        // character and do not count as a boundary; capitals need no test, as the entry is folded.
        const bool boundary = next < 0x80 && !((next >= '0' && next <= '9') || (next >= 'a' && next <= 'z'));
        if (boundary && (best < 0 || name.size() > foldedNames[static_cast<std::size_t>(best)].size())) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

Expected<std::vector<Name>, std::string> readRoster(std::string_view bytes, Layout layout)
{
    std::string text;
    if (const auto form = TextEncoding::utf16Of(bytes)) {
        auto decoded = TextEncoding::utf8FromUtf16(bytes, *form);
        if (!decoded) return Result::failure(Sentence::atLine(decoded.error().line, decoded.error().reason));
        text = std::move(decoded.value());
    } else {
        if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
        text = std::string(bytes);
    }
    if (const int line = TextLines::firstLineNotText(text); line != 0) {
        return Result::failure(Sentence::atLine(line, "this is not text (a NUL byte or bytes that are not UTF-8)"));
    }
    std::vector<Name> names = layout == Layout::csv ? firstFields(text) : linesOf(text);
    std::vector<Name> kept;
    std::map<std::string, int> seen;
    for (Name& name : names) {
        name.name = std::string(trimmedName(name.name));
        if (name.name.empty()) continue;
        const auto [at, fresh] = seen.emplace(folded(name.name), name.line);
        if (!fresh) {
            return Result::failure(Sentence::atLine(name.line, quotedInput(name.name) + " is named twice (line " +
                                                                   std::to_string(at->second) + " names it first)"));
        }
        kept.push_back(std::move(name));
    }
    if (kept.empty()) return Result::failure("the roster holds no names.");
    return kept;
}

}  // namespace Roster
