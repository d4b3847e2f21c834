// The one reader of the files a signal comes in, a terms file or a result file, under any of the
// settings.
//
// Any bytes: the reader refuses them cleanly, naming a line, or gives at most 1001 terms with N and
// fs as the analysis reads them (both of them for a result file); the terms file written for the
// terms it read, as the window saves a signal, reads back to the very same signal in the user's own
// form (the N and fs texts without the blanks around them, which a terms file's line drops).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/bit_equality.h"
#include "flow/signal_file_reader.h"
#include "fuzz_checks.h"
#include "fuzz_settings.h"
#include "signal/text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const NumberText::NumberSettings settings = fuzz::settingsFor(data[0]);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto read = SignalFileReader::readSignalFile(bytes, settings);
    if (!read) {
        fuzz::require(read.error().line >= 0 && !read.error().reason.empty(), "a refusal without a line or reason",
                      bytes, read.error().line);
        (void)SignalFileReader::describe(read.error());
        return 0;
    }
    const SignalFileReader::Signal& signal = *read;
    fuzz::require(signal.file.terms.size() <= static_cast<std::size_t>(kCapacity), "more than 1001 terms", bytes,
                  static_cast<double>(signal.file.terms.size()));
    fuzz::require(signal.noOfSample.has_value() == signal.file.noOfSample.has_value() &&
                      signal.samplingFrequency.has_value() == signal.file.samplingFrequency.has_value(),
                  "N or fs read without its text, or its text without the value", bytes, 0);
    if (signal.noOfSample) {
        fuzz::require(*signal.noOfSample >= 0 && *signal.noOfSample <= kCapacity, "an N outside 0 to 1001", bytes,
                      *signal.noOfSample);
    }
    if (signal.samplingFrequency) {
        fuzz::require(std::isfinite(*signal.samplingFrequency), "an fs that is not finite", bytes,
                      *signal.samplingFrequency);
    }
    if (signal.resultFile) {
        fuzz::require(signal.noOfSample && signal.samplingFrequency, "a result file without its N or fs", bytes, 0);
    } else {
        fuzz::require(signal.handedInNotes.empty(), "a terms file with the notes of a handed-in file", bytes, 0);
    }
    (void)signal.notes();
    if (signal.file.terms.empty()) return 0;  // a result file of no terms: nothing the window would save

    const std::string saved = TermsFile::termsFileText(signal.file, settings);
    const auto back = SignalFileReader::readSignalFile(saved, settings);
    fuzz::require(back.ok(), "the terms file saved for a signal does not read", saved,
                  back ? 0.0 : back.error().line);
    fuzz::require(!back->resultFile && !back->otherForm, "the terms file saved for a signal reads as another kind",
                  saved, 0);
    const auto sameText = [](const std::optional<std::string>& a, const std::optional<std::string>& b) {
        return a.has_value() == b.has_value() && (!a || TextLines::trimmed(*a) == TextLines::trimmed(*b));
    };
    fuzz::require(back->file.terms == signal.file.terms && back->noOfSample == signal.noOfSample &&
                      BitEquality::sameBits(back->samplingFrequency.value_or(0.0),
                                            signal.samplingFrequency.value_or(0.0)) &&
                      sameText(back->file.noOfSample, signal.file.noOfSample) &&
                      sameText(back->file.samplingFrequency, signal.file.samplingFrequency),
                  "the terms file saved for a signal reads back to another signal", saved, 0);
    return 0;
}
