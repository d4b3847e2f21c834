// Any text as an equation under any of the settings: the reader refuses it cleanly or gives at most
// 1001 terms, whose own equation text reads back to the very same terms and text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "fuzz_settings.h"
#include "results/print_out.h"
#include "signal/equation_reader.h"
#include "signal/terms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const NumberText::NumberSettings settings = fuzz::settingsFor(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto read = EquationReader::readEquation(text, settings);
    if (!read) {
        const auto& e = read.error();
        fuzz::require(e.term >= 1 && e.term <= kCapacity + 1, "a refusal names no term", text, e.term);
        fuzz::require(!e.reason.empty(), "a refusal gives no reason", text, e.term);
        (void)EquationReader::describe(e);
        return 0;
    }
    fuzz::require(read->size() <= static_cast<std::size_t>(kCapacity), "more than 1001 terms", text,
                  static_cast<double>(read->size()));
    for (const Terms::Term& term : *read) {
        fuzz::require(term.functionCode == kCos || term.functionCode == kSin || term.functionCode == kDc,
                      "a term of no kind", text, term.functionCode);
        fuzz::require(std::isfinite(term.magnitude) && std::isfinite(term.period), "a number that is not finite",
                      text, term.magnitude);
    }

    // Once written by printEquation, the text is a fixed point of reading and writing.
    const std::string printed = printOut::printEquation(*read, settings);
    const auto again = EquationReader::readEquation(printed, settings);
    fuzz::require(again.ok(), "the equation's own text does not read", printed, 0);
    fuzz::require(again->size() == read->size(), "the equation's own text has another count of terms", printed,
                  static_cast<double>(again->size()));
    fuzz::require(printOut::printEquation(*again, settings) == printed,
                  "the equation's own text reads back to another text", printed, 0);
    return 0;
}
