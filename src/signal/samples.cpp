#include "signal/samples.h"

#include <array>

#include "numbers/number_text.h"
#include "signal/main_state.h"

namespace Sample {
namespace {

struct Term {
    double magnitude;
    double functionCode;
    double period;
};

// Writes the terms in order, three cells each, then the count of terms written and the two boxes.
template <std::size_t Count>
void load(SampleTarget& target, const std::array<Term, Count>& terms, std::int16_t noOfSample,
          std::int16_t samplingFrequency)
{
    std::int16_t written = 0;
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(Count); ++i) {
        target.setInputArray(kMagnitudeRow, i, terms[i].magnitude);
        target.setInputArray(kFunctionCodeRow, i, terms[i].functionCode);
        target.setInputArray(kPeriodRow, i, terms[i].period);
        ++written;
    }
    target.setInputTerm(written);
    target.setNoOfSampleText(NumberText::integerText(noOfSample));
    target.setSamplingFrequencyText(NumberText::integerText(samplingFrequency));
}

}  // namespace

void loadSample1(SampleTarget& target)
{
    load(target, std::array{Term{4, kDc, 10}}, 20, 5);
}

void loadSample2(SampleTarget& target)
{
    load(target, std::array{Term{1, kDc, 1}, Term{2, kCos, 4}, Term{1, kSin, 8}}, 10, 5);
}

void loadSample3(SampleTarget& target)
{
    load(target, std::array{Term{2, kCos, 4}}, 100, 10);
}

void loadSample4(SampleTarget& target)
{
    load(target, std::array{Term{2, kCos, 4}, Term{2, kCos, 8}, Term{2, kCos, 12}}, 600, 25);
}

bool loadSample(std::int16_t index, SampleTarget& target)
{
    switch (index) {
    case 1: loadSample1(target); return true;
    case 2: loadSample2(target); return true;
    case 3: loadSample3(target); return true;
    case 4: loadSample4(target); return true;
    default: return false;
    }
}

}  // namespace Sample
