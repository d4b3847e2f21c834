#include "flow/class_report.h"

#include <array>
#include <charconv>

namespace ClassReport {

std::string shownPath(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            constexpr const char* kHex = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

std::string joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

// Twelve significant digits, a decimal point: 0.27 for 2.63 - 2.36, not 0.27000000000000002.
std::string differenceText(double value)
{
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 12);
    return std::string(buffer.data(), end.ptr);
}

std::string counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string verdictLine(const Row& row)
{
    std::string line = shownPath(row.file) + ": " + Grading::verdictWord(row.grade.verdict);
    if (!row.grade.notes.empty()) line += " (" + joined(row.grade.notes, ", ") + ")";
    const std::string detail = Grading::verdictDetail(row.grade);
    if (!detail.empty()) line += ": " + detail;
    return line;
}

std::string closingCount(const std::vector<Row>& rows, std::size_t skippedFolders)
{
    std::array<std::size_t, 4> counts{};
    for (const Row& row : rows) ++counts[static_cast<std::size_t>(row.grade.verdict)];
    using Grading::Verdict;
    const std::array<std::string, 4> parts{
        counted(counts[static_cast<std::size_t>(Verdict::identical)], "identical", "identical"),
        counted(counts[static_cast<std::size_t>(Verdict::differs)], "differs", "differ"),
        counted(counts[static_cast<std::size_t>(Verdict::otherSignal)], "other signal", "other signals"),
        counted(counts[static_cast<std::size_t>(Verdict::unreadable)], "unreadable", "unreadable")};
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > 0) shown.push_back(parts[i]);
    }
    std::string line = counted(rows.size(), "file", "files") + ": " + joined(shown, ", ");
    if (skippedFolders > 0) line += "; " + counted(skippedFolders, "folder", "folders") + " skipped";
    return line;
}

std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string csvText(const std::vector<Row>& rows)
{
    std::string out = "file,verdict,notes,equation,N,fs,values compared,values differing,largest difference,"
                      "first difference\r\n";
    for (const Row& row : rows) {
        const Grading::Grade& g = row.grade;
        const bool compared = g.valuesCompared > 0 || !g.noOfSample.empty();
        const std::array<std::string, 10> fields{
            row.file,
            Grading::verdictWord(g.verdict),
            joined(g.notes, ", "),
            g.equation,
            g.noOfSample,
            g.samplingFrequency,
            compared ? std::to_string(g.valuesCompared) : std::string(),
            compared ? std::to_string(g.valuesDiffering) : std::string(),
            g.largestDifference ? differenceText(*g.largestDifference) : std::string(),
            g.detail};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) out += ',';
            out += csvField(fields[i]);
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace ClassReport
