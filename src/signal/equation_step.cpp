/*
 * Finds the number at the cursor through EquationReader, steps its text through NumberStep and
 * splices the result between the unchanged bytes on either side.
 */
#include "signal/equation_step.h"

#include <algorithm>

#include "numbers/number_step.h"
#include "signal/equation_reader.h"

namespace EquationStep {

std::optional<Stepped> stepAt(std::string_view equation, std::size_t cursor, int units,
                              const NumberText::NumberSettings& settings)
{
    for (const EquationReader::NumberPlace& place : EquationReader::numberPlaces(equation, settings)) {
        if (cursor < place.begin || cursor > place.end) continue;
        const auto number = NumberStep::stepped(equation.substr(place.begin, place.end - place.begin), units, settings);
        if (!number) return std::nullopt;
        Stepped stepped;
        stepped.equation.reserve(equation.size() + number->size());
        stepped.equation.append(equation.substr(0, place.begin)).append(*number).append(equation.substr(place.end));
        // For "9|" stepped to "10", fromEnd is 0 and the cursor lands on 2. The min keeps the
        // cursor from falling before the number's start when the new text is shorter than the old
        // distance.
        const std::size_t fromEnd = std::min(place.end - cursor, number->size());
        stepped.cursor = cursor == place.begin ? cursor : place.begin + number->size() - fromEnd;
        return stepped;
    }
    return std::nullopt;
}

}  // namespace EquationStep
