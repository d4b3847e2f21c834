/*
 * Parses each box's text through NumberText and turns a failure into a reason that names the box
 * and quotes what was typed.
 */
#include "signal/box_texts.h"

#include "core/quoted_input.h"
#include "core/vocabulary.h"

namespace BoxTexts {

using NumberText::ParseError;

Expected<std::int16_t, std::string> readNoOfSample(std::string_view text, const NumberText::NumberSettings& settings)
{
    using Result = Expected<std::int16_t, std::string>;
    const auto n = NumberText::parseInteger(text, settings);
    if (!n && n.error() == ParseError::notANumber) {
        return Result::failure("No of Sample: " + quotedInput(text) + " is not a number");
    }
    // notANumber has already returned, so a number too large to parse gets the same reason as 1002
    // or -1. Testing !n first keeps *n from being read when there is no value.
    if (!n || *n < 0 || *n > kCapacity) {
        return Result::failure("No of Sample: " + quotedInput(text) + " is outside 0 to 1001");
    }
    return *n;
}

Expected<double, std::string> readSamplingFrequency(std::string_view text, const NumberText::NumberSettings& settings)
{
    using Result = Expected<double, std::string>;
    const auto fs = NumberText::parseDouble(text, settings);
    if (!fs) {
        return Result::failure("Sampling Frequency (Hz): " + quotedInput(text) +
                               (fs.error() == ParseError::notANumber ? " is not a number" : " is too large or too small"));
    }
    return *fs;
}

}  // namespace BoxTexts
