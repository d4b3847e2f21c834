#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/number_text.h"

// The number at the text cursor of an equation stepped in place, as Ctrl+Up and Ctrl+Down in the
// equation box step it.
namespace EquationStep {

struct Stepped {
    std::string equation;
    std::size_t cursor = 0;  // a byte offset into equation
};

// The equation with the magnitude or period at cursor (a byte offset: in the number, or just
// before or after it) stepped by units as NumberStep::stepped steps a box's number; the rest of
// the text stays as it is. The cursor keeps its distance from the number's end ("9|" + 1 is
// "10|"), one before the number stays before it. Nothing when no magnitude or period stands at
// the cursor, or it does not step. A magnitude's sign is part of it ("-1" + 1 is "0"); a "-" that
// joins two terms is not ("2COS(2πn/4) - 1" + 1 is "2COS(2πn/4) - 2").
std::optional<Stepped> stepAt(std::string_view equation, std::size_t cursor, int units,
                              const NumberText::NumberSettings& settings);

}  // namespace EquationStep
