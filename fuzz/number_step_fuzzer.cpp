// Any text under any of the settings, stepped by any units: a text that does not read is left
// alone; a stepped text reads, and the step back gives its value again; N's step stays a whole
// number within its limits. The number at any cursor of the text, taken as an equation, steps in
// place.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_checks.h"
#include "fuzz_settings.h"
#include "numbers/number_step.h"
#include "signal/equation_step.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const NumberText::NumberSettings settings = fuzz::settingsFor(data[0]);
    const int units = static_cast<std::int8_t>(data[1]);
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const auto parsed = NumberText::parseDouble(text, settings);
    const auto stepped = NumberStep::stepped(text, units, settings);
    if (!parsed) {
        fuzz::require(!stepped, "a text that does not read is stepped", text, 0.0);
    } else if (stepped) {
        const auto there = NumberText::parseDouble(*stepped, settings);
        fuzz::require(there.ok(), "the stepped text does not read", *stepped, *parsed);
        if (units == 0) fuzz::require(*there == *parsed, "a step of 0 units changes the value", *stepped, *there);
        const auto back = NumberStep::stepped(*stepped, -units, settings);
        fuzz::require(back.has_value(), "the step back is refused", *stepped, *there);
        const auto backValue = NumberText::parseDouble(*back, settings);
        fuzz::require(backValue.ok() && *backValue == *parsed, "the step back gives another value", *back, *parsed);
    }

    const auto whole = NumberStep::steppedWhole(text, units, settings, 0, 1001);
    fuzz::require(whole.has_value() == parsed.ok(), "N steps where the text does not read, or not where it does", text,
                  0.0);
    if (whole) {
        const auto n = NumberText::parseDouble(*whole, settings);
        fuzz::require(n.ok() && *n >= 0 && *n <= 1001 && *n == std::floor(*n), "N's step leaves its limits", *whole,
                      n.ok() ? *n : 0.0);
    }

    const std::size_t cursor = data[1] % (text.size() + 1);
    if (const auto inEquation = EquationStep::stepAt(text, cursor, units, settings)) {
        fuzz::require(inEquation->cursor <= inEquation->equation.size(), "the cursor leaves the equation",
                      inEquation->equation, 0.0);
    }
    return 0;
}
