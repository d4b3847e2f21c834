#pragma once

#include <cstdint>
#include <optional>

#include "signal/main_state.h"

namespace SamplingMath {

// x[n] for n = 0..N-1 of the sum of the first inputTerm terms, sampled at fs; entries N..1000 are 0.
// Empty when inputTerm or N lies outside 0..1001.
// The sum of the first inputTerm terms at sample position n, which may lie between samples.
// At a whole n it is exactly the sample that sampleInput gives.
double signalAt(const TermArray& inputArray, std::int16_t inputTerm, double n, double samplingFrequency);

std::optional<Sequence> sampleInput(const TermArray& inputArray, std::int16_t inputTerm,
                                    std::int16_t noOfSample, double samplingFrequency);

}  // namespace SamplingMath
