/*
 * Turns graded students into text: lines to read, or a CSV table. verdictLine and differenceLines
 * build a whole line first and pass it through shownPath last, so that no control character in a
 * name, note or quoted line can break it. csvText leaves such characters as they are and relies on
 * the quotes that csvField adds. Nothing is kept between calls; the functions read the verdicts,
 * counts and differences already stored in each student's Grade and change none of them.
 */
#include "flow/class_report.h"

#include <array>
#include <charconv>

namespace ClassReport {

std::string shownPath(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        // Compared as unsigned, because a plain char may be signed: the bytes of a UTF-8 letter
        // would then be negative, fall below 0x20 and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            constexpr const char* kHex = "0123456789abcdef";
            // Two digits for each byte, high half first: 0x1b becomes \x1b, 0x07 becomes \x07.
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

using Grading::Verdict;
using StudentGrading::joined;

// Twelve significant digits, a decimal point: 0.27 for 2.63 - 2.36, not 0.27000000000000002.
std::string differenceText(double value)
{
    // Twelve digits with sign, point and exponent fit well within 64 characters. to_chars ignores
    // the locale, so the decimal point stays a point on a system set to commas.
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 12);
    return std::string(buffer.data(), end.ptr);
}

std::string counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string withoutTrailingBlanks(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

}  // namespace

std::string verdictLine(const StudentGrading::Student& student)
{
    const Grading::Grade& grade = student.grade;
    std::string line = student.name + ": " + Grading::verdictWord(grade.verdict);
    if (!grade.notes.empty()) line += " (" + joined(grade.notes, ", ") + ")";
    const std::string detail = Grading::verdictDetail(grade);
    if (!detail.empty()) line += ": " + detail;
    return shownPath(line);
}

std::string closingCount(const std::vector<StudentGrading::Student>& students)
{
    // Indexed by the number of the Verdict, so the size must cover all five enumerators and parts
    // must keep their order: the loop below pairs counts[i] with parts[i].
    std::array<std::size_t, 5> counts{};
    for (const StudentGrading::Student& student : students) ++counts[static_cast<std::size_t>(student.grade.verdict)];
    const std::array<std::string, 5> parts{
        counted(counts[static_cast<std::size_t>(Verdict::identical)], "identical", "identical"),
        counted(counts[static_cast<std::size_t>(Verdict::differs)], "differs", "differ"),
        counted(counts[static_cast<std::size_t>(Verdict::otherSignal)], "other signal", "other signal"),
        counted(counts[static_cast<std::size_t>(Verdict::unreadable)], "unreadable", "unreadable"),
        counted(counts[static_cast<std::size_t>(Verdict::missing)], "missing", "missing")};
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > 0) shown.push_back(parts[i]);
    }
    return counted(students.size(), "student", "students") + ": " + joined(shown, ", ");
}

std::string differenceText(const ResultCheck::LineDifference& d)
{
    std::string text = "line " + std::to_string(d.line) + ": the file has ";
    // The flags decide, not the texts: a line that is there but empty shows as "", one that is
    // absent as no such line.
    text += d.inFile ? "\"" + d.fileText + "\"" : std::string("no such line");
    text += ", expected ";
    text += d.expected ? "\"" + d.expectedText + "\"" : std::string("no such line");
    return text;
}

std::vector<std::string> differenceLines(const StudentGrading::Student& student)
{
    std::vector<std::string> lines;
    for (const StudentGrading::GradedFile& file : student.files) {
        for (const ResultCheck::LineDifference& d : file.grade.lines) {
            lines.push_back(shownPath("  " + file.shown + " " + differenceText(d)));
        }
    }
    return lines;
}

std::string csvField(std::string_view text)
{
    // Only fields that need quotes get them. Inside them a quote is doubled: 5" long becomes "5""
    // long".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string csvText(const std::vector<StudentGrading::Student>& students)
{
    // The thirteen column names stand in the order of the fields array below; a column added to
    // one must be added at the same place in the other.
    std::string out = "\xEF\xBB\xBF"
                      "student,verdict,notes,file(s),equation,N,fs,values compared,values differing,largest "
                      "difference,first difference,x[n] differing,F[k] differing\r\n";
    for (const StudentGrading::Student& student : students) {
        const Grading::Grade& g = student.grade;
        // A file whose layout is broken or whose signal is another one still carries counts in its
        // Grade. They are left blank here rather than shown, and a blank also can't be mistaken
        // for a true 0.
        const bool values = g.verdict == Verdict::identical || g.verdict == Verdict::differs;
        std::vector<std::string> files;
        for (const StudentGrading::GradedFile& file : student.files) files.push_back(file.shown);
        const auto number = [values](int n) { return values ? std::to_string(n) : std::string(); };
        // The name and the files are not trimmed, since blanks at their ends belong to them. The
        // largest difference stays blank even for a file that differs when one of its values is
        // not a number.
        const std::array<std::string, 13> fields{
            student.name,
            Grading::verdictWord(g.verdict),
            withoutTrailingBlanks(joined(g.notes, ", ")),
            joined(files, "; "),
            withoutTrailingBlanks(g.equation),
            withoutTrailingBlanks(g.noOfSample),
            withoutTrailingBlanks(g.samplingFrequency),
            number(g.valuesCompared),
            number(g.valuesDiffering),
            values && g.largestDifference ? differenceText(*g.largestDifference) : std::string(),
            withoutTrailingBlanks(g.detail),
            number(g.samplesDiffering),
            number(g.magnitudesDiffering)};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) out += ',';
            out += csvField(fields[i]);
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace ClassReport
