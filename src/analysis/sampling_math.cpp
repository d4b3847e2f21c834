#include "analysis/sampling_math.h"

#include <cmath>

namespace SamplingMath {

std::optional<Sequence> sampleInput(const TermArray& inputArray, std::int16_t inputTerm,
                                    std::int16_t noOfSample, double samplingFrequency)
{
    if (inputTerm < 0 || inputTerm > kCapacity || noOfSample < 0 || noOfSample > kCapacity) {
        return std::nullopt;
    }
    const double pi = 4.0 * std::atan(1.0);
    Sequence x{};
    for (int n = 0; n < noOfSample; ++n) {
        double sum = 0.0;
        for (int t = 0; t < inputTerm; ++t) {
            const double code = inputArray[kFunctionCodeRow][t];
            const double magnitude = inputArray[kMagnitudeRow][t];
            double v;
            if (code == kCos || code == kSin) {
                const double theta = (2.0 * pi * n) / (inputArray[kPeriodRow][t] * samplingFrequency);
                v = (code == kCos ? std::cos(theta) : std::sin(theta)) * magnitude;
            } else {
                v = magnitude;
            }
            sum = v + sum;
        }
        x[n] = sum;
    }
    return x;
}

}  // namespace SamplingMath
