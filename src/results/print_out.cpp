#include "results/print_out.h"

#include <algorithm>

namespace printOut {

using NumberText::NumberSettings;

std::string printEquation(const TermArray& inputArray, std::int16_t inputTerm, const NumberSettings& settings)
{
    std::string text;
    const int count = std::clamp<int>(inputTerm, 0, kCapacity);
    for (int i = 0; i < count; ++i) {
        const double code = inputArray[kFunctionCodeRow][i];
        const char* function = code == kCos ? "COS(2πn/" : "SIN(2πn/";
        if (!text.empty()) {
            text += " + ";
        }
        text += NumberText::doubleText(inputArray[kMagnitudeRow][i], settings);
        if (!isDc(code)) {
            text += function;
            text += NumberText::doubleText(inputArray[kPeriodRow][i], settings);
            text += ")";
        }
    }
    return text;
}

std::string printResponse(const Sequence& x, const Sequence& f, std::int16_t noOfSample, std::int16_t timeDomain,
                          const NumberSettings& settings)
{
    const Sequence& values = timeDomain ? x : f;
    const int count = std::clamp<int>(noOfSample, 0, kCapacity);
    std::string list;
    list.reserve(static_cast<std::size_t>(count) * 12 + 24);
    for (int i = 0; i < count; ++i) {
        NumberText::appendFixed(list, values[i], 2, settings);
        list += " , ";
    }
    list += "...... + repeat term";
    return (timeDomain ? " x[n] = { " : " F[k] = { ") + list + " } ";
}

}  // namespace printOut
