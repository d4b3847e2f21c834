#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/expected.h"
#include "numbers/number_text.h"

// The texts of the N and fs boxes, as an analysis reads them and a terms file keeps them. The
// reasons name the box and quote its text ("No of Sample: "5000" is outside 0 to 1001"), without a
// full stop.
namespace BoxTexts {

// A number 0 to 1001 once rounded half to even.
Expected<std::int16_t, std::string> readNoOfSample(std::string_view text, const NumberText::NumberSettings& settings);

// Any number.
Expected<double, std::string> readSamplingFrequency(std::string_view text, const NumberText::NumberSettings& settings);

}  // namespace BoxTexts
