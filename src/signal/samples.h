#pragma once

#include <optional>
#include <string>

#include "signal/terms.h"

// The built-in example signals of the Sample menu.
namespace Sample {

// An example as it is loaded: its terms and the texts it puts into the N and fs boxes.
struct Example {
    Terms::TermList terms;
    std::string noOfSample;
    std::string samplingFrequency;
};

// Sample1 to Sample4 by index 1 to 4; nothing for any other index.
std::optional<Example> builtIn(int index);

}  // namespace Sample
