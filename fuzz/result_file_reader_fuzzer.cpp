// The reader of result files as students hand them in.
//
// Any bytes: the strict and the tolerant reader refuse them cleanly, naming a line, or read them;
// what the strict one reads the tolerant one reads alike, noting at most blanks at line ends and
// blank lines at the end (which the strict reader leaves to the check of the layout); the lines the
// tolerant one reads, written with CR LF or LF endings, with a byte order mark, as UTF-16 or without
// the final line end, read back to the same lines with the matching notes.
//
// Bytes taken as the values of a file written with a decimal point or a decimal comma: read in
// either form of the desktop, the file gives the numbers it was written with, and the note says
// when it took the other form.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "fuzz_settings.h"
#include "results/print_out.h"
#include "results/result_file.h"
#include "results/result_file_reader.h"
#include "signal/equation_reader.h"

namespace {

using ResultFileReader::HandedIn;

std::string joined(const std::vector<std::string>& lines, std::string_view end, bool finalEnd)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || finalEnd) text += end;
    }
    return text;
}

void checkVariant(const std::string& text, const HandedIn& original, bool bom, bool lf, bool noFinal,
                  bool utf16 = false)
{
    const auto read = ResultFileReader::readHandedIn(text);
    fuzz::require(read.ok(), "a handed-in variant of a readable file does not read", text, bom + 2 * lf + 4 * noFinal);
    fuzz::require(read->file.lines == original.file.lines, "a handed-in variant reads to other lines", text, 0);
    fuzz::require(read->byteOrderMark == bom && read->lfEndings == lf && read->noFinalLineEnd == noFinal &&
                      read->utf16 == utf16 && !read->blanksAtLineEnds && !read->blankLinesAtEnd,
                  "a handed-in variant has the wrong notes", text, bom + 2 * lf + 4 * noFinal);
}

// UTF-8 (valid, as the reader has read it) as UTF-16 little endian after its byte order mark.
std::string asUtf16(std::string_view utf8)
{
    std::string out = "\xFF\xFE";
    const auto unit = [&](unsigned value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>(value >> 8);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(utf8[at])); };
        unsigned c = byte(i);
        std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (length == 2) c &= 0x1F;
        if (length == 3) c &= 0x0F;
        if (length == 4) c &= 0x07;
        for (std::size_t k = 1; k < length; ++k) c = c << 6 | (byte(i + k) & 0x3F);
        i += length;
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

void checkAnyBytes(std::string_view bytes)
{
    const auto strict = ResultFileReader::readResultFile(bytes);
    const auto tolerant = ResultFileReader::readHandedIn(bytes);
    if (!tolerant) {
        fuzz::require(!strict.ok(), "the strict reader takes what the tolerant one refuses", bytes, 0);
        const bool empty = tolerant.error().reason == "the file is empty";
        fuzz::require((tolerant.error().line >= 1 || (empty && tolerant.error().line == 0)) &&
                          !tolerant.error().reason.empty(),
                      "a refusal without a line", bytes, tolerant.error().line);
        return;
    }
    if (strict) {
        const bool layoutOnly = !tolerant->byteOrderMark && !tolerant->utf16 && !tolerant->lfEndings &&
                                !tolerant->noFinalLineEnd;
        fuzz::require(layoutOnly, "a file the strict reader takes has notes of its form", bytes, 0);
        if (!tolerant->blanksAtLineEnds && !tolerant->blankLinesAtEnd) {
            fuzz::require(strict->lines == tolerant->file.lines, "the readers split a file differently", bytes, 0);
        }
    }
    const std::vector<std::string>& lines = tolerant->file.lines;
    const std::string crLf = joined(lines, "\r\n", true);
    fuzz::require(ResultFileReader::readResultFile(crLf).ok(), "the lines with CR LF do not read strictly", crLf, 0);
    checkVariant(crLf, *tolerant, false, false, false);
    checkVariant("\xEF\xBB\xBF" + joined(lines, "\n", true), *tolerant, true, true, false);
    checkVariant(asUtf16(crLf), *tolerant, false, false, false, true);
    if (!lines.back().empty()) {
        checkVariant(joined(lines, "\r\n", false), *tolerant, false, false, true);
        if (lines.size() > 1) checkVariant(joined(lines, "\n", false), *tolerant, false, true, true);
    }
}

double valueFrom(const std::uint8_t* data, std::size_t size, std::size_t at)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i) bits = bits << 8 | (at + i < size ? data[at + i] : 0);
    double v = 0.0;
    std::memcpy(&v, &bits, sizeof v);
    return std::isfinite(v) ? std::fmod(v, 1e9) : 0.0;
}

void checkEitherForm(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) return;
    NumberText::NumberSettings written = fuzz::settingsFor(data[0] % 2);  // a point or a comma
    const NumberText::NumberSettings user = data[1] % 2 ? NumberText::otherDecimalForm(written) : written;
    const bool other = data[1] % 2 != 0;
    const auto n = static_cast<std::int16_t>(1 + data[2] % 40);
    Sequence x{};
    Sequence f{};
    for (std::int16_t i = 0; i < n; ++i) {
        x[i] = valueFrom(data, size, 3 + 16 * static_cast<std::size_t>(i));
        f[i] = std::fabs(valueFrom(data, size, 11 + 16 * static_cast<std::size_t>(i)));
    }
    const Terms::TermList table{{std::fabs(x[0]) + 0.5, kCos, 4.0}, {x[1], kDc, 0.0}};
    const ResultFile::HeaderTexts header{printOut::printEquation(table, written),
                                         NumberText::doubleText(2.5, written), NumberText::integerText(n)};
    std::string text = ResultFile::resultFileText(header, n, x, f, written);
    if (data[1] & 2) text = "\xEF\xBB\xBF" + text;
    if (data[1] & 4) {
        std::string lf;
        for (const char c : text) {
            if (c != '\r') lf += c;
        }
        text = lf;
    }

    const auto read = ResultFileReader::readHandedInSignal(text, user);
    fuzz::require(read.ok(), "a file written in one form does not read in either form", text, other);
    fuzz::require(read->otherForm == other, "the file is read in the wrong form", text, other);
    fuzz::require(read->handedIn.byteOrderMark == ((data[1] & 2) != 0), "the byte order mark is not noted", text, 0);
    fuzz::require(read->handedIn.lfEndings == ((data[1] & 4) != 0), "the LF endings are not noted", text, 0);
    if (other) {
        const std::string note = written.decimalSeparator == "," ? "read with decimal comma" : "read with decimal point";
        fuzz::require(read->notes().back() == note, "the note names the wrong form", text, other);
    }
    const auto terms = EquationReader::readEquation(header.equation, written);
    fuzz::require(terms.ok() && *terms == read->terms, "the equation reads to other terms", header.equation, 0);
    for (std::size_t i = 0; i < read->values.size(); ++i) {
        const std::string& line = read->handedIn.file.lines[i];
        const auto value = ResultFileReader::valueText(line);
        if (i < 3 || !value) {
            fuzz::require(!read->values[i].has_value(), "a line without a value has one", line, 0);
            continue;
        }
        const auto shown = NumberText::parseDouble(*value, written);
        fuzz::require(shown.ok() && read->values[i] == *shown, "a value reads to another number", line,
                      read->values[i].value_or(NAN));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const NumberText::NumberSettings settings = fuzz::settingsFor(data[0]);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    checkAnyBytes(bytes);
    (void)ResultFileReader::readHandedInSignal(bytes, settings);
    checkEitherForm(data, size);
    return 0;
}
