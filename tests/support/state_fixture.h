#pragma once

#include <gtest/gtest.h>

#include "signal/main_state.h"

// Field by field, since the state has no comparison of its own.
inline void expectSameState(const MainState& actual, const MainState& expected)
{
    EXPECT_TRUE(actual.inputArray == expected.inputArray) << "the term table differs";
    EXPECT_EQ(actual.inputTerm, expected.inputTerm);
    EXPECT_EQ(actual.noOfSample, expected.noOfSample);
    EXPECT_EQ(actual.samplingFrequency, expected.samplingFrequency);
    EXPECT_TRUE(actual.sampleArray == expected.sampleArray) << "sampleArray differs";
    EXPECT_TRUE(actual.dftArray == expected.dftArray) << "dftArray differs";
}
