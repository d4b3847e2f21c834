/*
 * Writes the terms of a signal, or one period of its samples or magnitudes, as a single line of
 * text, with the number format taken from the settings.
 */
#include "results/print_out.h"

#include <algorithm>

namespace printOut {

using NumberText::NumberSettings;

std::string printEquation(Terms::TermSpan terms, const NumberSettings& settings)
{
    std::string text;
    for (const Terms::Term& term : terms) {
        const double code = term.functionCode;
        // Any code other than kCos selects the sine text, which is harmless for a DC term because
        // only its magnitude is written.
        const char* function = code == kCos ? "COS(2πn/" : "SIN(2πn/";
        if (!text.empty()) {
            text += " + ";
        }
        text += NumberText::doubleText(term.magnitude, settings);
        if (!isDc(code)) {
            text += function;
            text += NumberText::doubleText(term.period, settings);
            text += ")";
        }
    }
    return text;
}

std::string printResponse(const Sequence& x, const Sequence& f, std::int16_t noOfSample, Domain domain,
                          const NumberSettings& settings)
{
    const bool timeDomain = domain == Domain::time;
    const Sequence& values = timeDomain ? x : f;
    // A negative count gives an empty list and one above kCapacity is cut, so the loop does not
    // index past that limit.
    const int count = std::clamp<int>(noOfSample, 0, kCapacity);
    std::string list;
    // An estimate that saves reallocations; longer numbers still fit, as the string grows.
    list.reserve(static_cast<std::size_t>(count) * 12 + 24);
    for (int i = 0; i < count; ++i) {
        NumberText::appendFixed(list, values[i], 2, settings);
        list += " , ";
    }
    list += "...... + repeat term";
    return (timeDomain ? " x[n] = { " : " F[k] = { ") + list + " } ";
}

}  // namespace printOut
