/*
 * Builds the result file's text in memory and hands finished bytes to FileWriter. The order of
 * labels, blank lines and value lines is the layout that ResultFileReader expects, so the two must
 * change together.
 */
#include "results/result_file.h"

#include <algorithm>
#include <utility>

namespace ResultFile {
namespace {

constexpr const char* kLineEnd = "\r\n";

void appendLines(std::string& out, const char* name, std::int16_t count, const Sequence& values,
                 const NumberText::NumberSettings& settings)
{
    for (std::int16_t i = 0; i < count; ++i) {
        out += name;
        out += '[';
        // The index must be bare digits: the reader's valueText refuses a line with anything else
        // between the brackets.
        out += NumberText::integerText(i);
        out += "] = ";
        NumberText::appendFixed(out, values[i], 2, settings);
        out += kLineEnd;
    }
}

}  // namespace

std::string resultFileText(const HeaderTexts& header, std::int16_t noOfSample, const Sequence& x, const Sequence& f,
                           const NumberText::NumberSettings& settings)
{
    // Limits both value blocks alike; the header still shows its own text for N, whatever this
    // count is.
    const std::int16_t count = std::clamp<std::int16_t>(noOfSample, 0, kCapacity);
    std::string out;
    out.reserve(96 + header.equation.size() + static_cast<std::size_t>(count) * 40);
    // Pairs hold pointers to avoid copying the texts. A line break inside a text would shift all
    // lines after it.
    for (const auto& [label, text] : {std::pair{kEquationLabel, &header.equation},
                                      std::pair{kSamplingFrequencyLabel, &header.samplingFrequency},
                                      std::pair{kNoOfSampleLabel, &header.noOfSample}}) {
        out += label;
        out += *text;
        out += kLineEnd;
    }
    out += kLineEnd;
    out += kLineEnd;
    appendLines(out, "x", count, x, settings);
    out += kLineEnd;
    out += kLineEnd;
    appendLines(out, "F", count, f, settings);
    return out;
}

Expected<Written, WriteFailure> writeResultFile(const std::filesystem::path& directory, std::string_view bytes)
{
    return FileWriter::writeFile(directory / kFileName, bytes);
}

}  // namespace ResultFile
