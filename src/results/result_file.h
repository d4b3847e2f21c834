#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/vocabulary.h"
#include "files/file_writer.h"
#include "numbers/number_text.h"

namespace ResultFile {

inline constexpr const char* kFileName = " txtDFT.txt";

// The labels that start the three header lines, as the file has them.
inline constexpr std::string_view kEquationLabel = "Equation : ";
inline constexpr std::string_view kSamplingFrequencyLabel = "sampling Frequency: ";
inline constexpr std::string_view kNoOfSampleLabel = "No of sample : ";

// The texts of the three boxes as they stand.
struct HeaderTexts {
    std::string equation;
    std::string samplingFrequency;
    std::string noOfSample;
};

// The whole file as UTF-8 text: 7 + 2N lines, each ended by CR LF.
std::string resultFileText(const HeaderTexts& header, std::int16_t noOfSample, const Sequence& x,
                           const Sequence& f, const NumberText::NumberSettings& settings);

using FileWriter::WriteFailure;
using FileWriter::Written;

// Writes bytes to " txtDFT.txt" in directory, through a temporary file renamed over the old one,
// so that the earlier file stays whole when the new one cannot be written.
Expected<Written, WriteFailure> writeResultFile(const std::filesystem::path& directory,
                                                std::string_view bytes);

}  // namespace ResultFile
