#pragma once

#include <cstdint>
#include <string>

// The built-in example signals.
namespace Sample {

// What a loader writes to: the term table and the two boxes for N and fs.
class SampleTarget {
public:
    virtual ~SampleTarget() = default;
    virtual void setInputArray(std::int16_t row, std::int16_t term, double value) = 0;
    virtual void setInputTerm(std::int16_t count) = 0;
    virtual void setNoOfSampleText(const std::string& text) = 0;
    virtual void setSamplingFrequencyText(const std::string& text) = 0;
};

void loadSample1(SampleTarget& target);
void loadSample2(SampleTarget& target);
void loadSample3(SampleTarget& target);
void loadSample4(SampleTarget& target);

// Runs loadSample1..loadSample4 by index; returns false for any other index.
bool loadSample(std::int16_t index, SampleTarget& target);

}  // namespace Sample
