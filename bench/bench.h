#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "signal/main_state.h"

namespace Bench {

// A full table as the window's boxes would take it: each term's magnitude and period as typed,
// and its option button (0 COS, 1 SIN, 2 DC).
struct TypedTerm {
    std::string magnitude;
    std::string period;
    int option;
};

inline constexpr std::int16_t kSamples = 1001;
inline constexpr double kFs = 1000.0;
inline constexpr const char* kFsText = "1000";

const std::vector<TypedTerm>& fullTableTexts();
const MainState& fullTable();   // the same terms, read from the texts
const MainState& threeTerms();  // DC, COS and SIN
const Sequence& samples();      // the full table sampled at N = 1001

// Peak resident memory of the process so far, as a counter of the benchmark.
void recordPeakMemory(benchmark::State& state);
double peakMemoryMiB();

// Closes the window of the command benchmark and its application, if they were opened.
void closeWindow();

}  // namespace Bench
