// Any bytes as a terms file under any of the settings: the reader refuses them cleanly, naming a
// line, or gives at most 1001 terms, and the file written for them reads back to the same signal.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "fuzz_settings.h"
#include "signal/terms_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const NumberText::NumberSettings settings = fuzz::settingsFor(data[0]);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    // Each line on its own, as a --term argument.
    const std::string_view firstLine = bytes.substr(0, bytes.find('\n'));
    const auto term = TermsFile::readTerm(firstLine, settings);
    if (term) {
        fuzz::require(std::isfinite(term->magnitude) && std::isfinite(term->period), "a term that is not finite",
                      firstLine, term->magnitude);
    }

    const auto read = TermsFile::readTermsFile(bytes, settings);
    if (!read) {
        fuzz::require(read.error().line >= 0 && !read.error().reason.empty(), "a refusal without a line or reason",
                      bytes, read.error().line);
        (void)TermsFile::describe(read.error());
        return 0;
    }
    fuzz::require(read->terms.size() <= static_cast<std::size_t>(kCapacity), "more than 1001 terms", bytes,
                  static_cast<double>(read->terms.size()));

    const std::string written = TermsFile::termsFileText(*read, settings);
    const auto back = TermsFile::readTermsFile(written, settings);
    fuzz::require(back.ok(), "the file written for a signal does not read", written,
                  back ? 0.0 : back.error().line);
    fuzz::require(*back == *read, "the file written for a signal reads back to another signal", written, 0);
    return 0;
}
