#include "results/result_file.h"

#include <algorithm>

namespace ResultFile {
namespace {

constexpr const char* kLineEnd = "\r\n";

void appendLines(std::string& out, const char* name, std::int16_t count, const Sequence& values,
                 const NumberText::NumberSettings& settings)
{
    for (std::int16_t i = 0; i < count; ++i) {
        out += name;
        out += '[';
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
    const std::int16_t count = std::clamp<std::int16_t>(noOfSample, 0, kCapacity);
    std::string out;
    out.reserve(96 + header.equation.size() + static_cast<std::size_t>(count) * 40);
    out += "Equation : " + header.equation + kLineEnd;
    out += "sampling Frequency: " + header.samplingFrequency + kLineEnd;
    out += "No of sample : " + header.noOfSample + kLineEnd;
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
