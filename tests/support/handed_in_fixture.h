#pragma once

#include <gtest/gtest.h>

#include <string>

#include "flow/analysis_flow.h"
#include "numbers/number_text.h"
#include "results/print_out.h"
#include "support/sample_fixture.h"

// Result files as the program writes them, and as students hand them in after an editor, a mail
// client or another desktop has been at them.
namespace fixtures {

// The result file of a table as the window writes it: its own equation in the header.
inline std::string resultFileOf(Terms::TermSpan terms, const std::string& fs, const std::string& n,
                                const NumberText::NumberSettings& settings)
{
    const ResultFile::HeaderTexts header{printOut::printEquation(terms, settings), fs, n};
    const auto run = AnalysisFlow::analyse(terms, header, settings);
    EXPECT_TRUE(run) << run.error().message;
    return run ? run->fileText : std::string();
}

// A built-in example's result file; n and fs replace the example's own where given.
inline std::string sampleResultFile(std::int16_t index, const NumberText::NumberSettings& settings,
                                    const std::string& n = {}, const std::string& fs = {})
{
    const Sample::Example sample = loadedSample(index);
    return resultFileOf(sample.terms, fs.empty() ? sample.samplingFrequency : fs, n.empty() ? sample.noOfSample : n,
                        settings);
}

inline std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "\"" << from << "\" is not in the text";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

inline std::string replacedEverywhere(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

inline std::string withLfEndings(const std::string& bytes) { return replacedEverywhere(bytes, "\r\n", "\n"); }
inline std::string withByteOrderMark(const std::string& bytes) { return "\xEF\xBB\xBF" + bytes; }
inline std::string withoutFinalLineEnd(std::string bytes)
{
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
    return bytes;
}

// The text as UTF-16 after its byte order mark, as Notepad saves "Unicode" (little endian) or
// "Unicode big endian". The text is UTF-8 of the Basic Multilingual Plane.
inline std::string asUtf16(const std::string& utf8, bool bigEndian = false)
{
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(utf8[at])); };
        unsigned unit = byte(i);
        if (unit < 0x80) {
            i += 1;
        } else if (unit < 0xE0) {
            unit = (unit & 0x1F) << 6 | (byte(i + 1) & 0x3F);
            i += 2;
        } else {
            unit = (unit & 0x0F) << 12 | (byte(i + 1) & 0x3F) << 6 | (byte(i + 2) & 0x3F);
            i += 3;
        }
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

inline std::string withBlanksAtLineEnds(const std::string& bytes, const std::string& blanks = " ")
{
    std::string out;
    for (const char c : bytes) {
        if (c == '\n') out += out.size() > 0 && out.back() == '\r' ? "" : blanks;
        if (c == '\r') out += blanks;
        out += c;
    }
    return out;
}

}  // namespace fixtures
