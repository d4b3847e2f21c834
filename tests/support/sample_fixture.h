#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "signal/main_state.h"
#include "signal/samples.h"

namespace fixtures {

// A built-in example: its terms and the texts of N and fs.
inline Sample::Example loadedSample(int index)
{
    const auto example = Sample::builtIn(index);
    EXPECT_TRUE(example.has_value()) << index;
    return example.value_or(Sample::Example{});
}

// A table of the given terms, each {magnitude, code, period}.
inline MainState table(std::initializer_list<std::array<double, 3>> terms)
{
    MainState s;
    for (const auto& t : terms) EXPECT_EQ(s.appendTerm(t[0], t[1], t[2]), TableStatus::ok);
    return s;
}

// The terms in use of a table.
inline Terms::TermList termsOf(const MainState& table)
{
    return Terms::termsOf(table.inputArray, table.inputTerm);
}

}  // namespace fixtures
