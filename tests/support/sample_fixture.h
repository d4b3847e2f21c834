#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "signal/main_state.h"
#include "signal/samples.h"

namespace fixtures {

// A built-in example as its loader writes it: the term table and the texts of N and fs.
struct LoadedSample : Sample::SampleTarget {
    MainState state;
    std::string noOfSample;
    std::string samplingFrequency;

    void setInputArray(std::int16_t row, std::int16_t term, double value) override
    {
        EXPECT_EQ(state.setInputArray(row, term, value), TableStatus::ok);
    }
    void setInputTerm(std::int16_t count) override { EXPECT_EQ(state.setInputTerm(count), TableStatus::ok); }
    void setNoOfSampleText(const std::string& text) override { noOfSample = text; }
    void setSamplingFrequencyText(const std::string& text) override { samplingFrequency = text; }
};

inline LoadedSample loadedSample(std::int16_t index)
{
    LoadedSample sample;
    EXPECT_TRUE(Sample::loadSample(index, sample));
    return sample;
}

// A table of the given terms, each {magnitude, code, period}.
inline MainState table(std::initializer_list<std::array<double, 3>> terms)
{
    MainState s;
    for (const auto& t : terms) EXPECT_EQ(s.appendTerm(t[0], t[1], t[2]), TableStatus::ok);
    return s;
}

}  // namespace fixtures
