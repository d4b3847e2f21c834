#pragma once

// What the random-use runs of the window and of the session share: the seeded runs, the texts
// typed into the boxes, the kinds of step and how often each comes, and the model's arithmetic of
// what a step should leave. A failure names the seed and the step; KARVEX_RANDOM_SEED (and
// KARVEX_RANDOM_SETTINGS, KARVEX_RANDOM_STEPS) replay a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis_run.h"
#include "numbers/number_text.h"
#include "results/print_out.h"
#include "results/result_file.h"
#include "signal/main_state.h"

namespace RandomRun {

using NumberText::NumberSettings;

// The four boxes a step types into.
enum Box { magnitudeBox, periodBox, noOfSampleBox, samplingFrequencyBox };

struct RunCase {
    const char* settingsName;
    std::uint64_t seed;
};

inline void PrintTo(const RunCase& c, std::ostream* out) { *out << c.settingsName << " seed " << c.seed; }

inline NumberSettings settingsNamed(const std::string& name)
{
    NumberSettings s = NumberText::englishUnitedStates();
    if (name == "German") {
        s.decimalSeparator = ",";
        s.groupSeparator = ".";
    } else if (name == "French") {
        s.decimalSeparator = ",";
        s.groupSeparator = "\u202f";
    }
    return s;
}

inline std::vector<RunCase> runCases()
{
    if (const char* seed = std::getenv("KARVEX_RANDOM_SEED")) {
        const char* settings = std::getenv("KARVEX_RANDOM_SETTINGS");
        return {{settings != nullptr ? settings : "English", std::strtoull(seed, nullptr, 10)}};
    }
    return {{"English", 20250101}, {"German", 4711}, {"French", 90210}};
}

inline int stepCount()
{
    const char* steps = std::getenv("KARVEX_RANDOM_STEPS");
    return steps != nullptr ? std::atoi(steps) : 1000;
}

inline std::string caseName(const ::testing::TestParamInfo<RunCase>& info)
{
    return std::string(info.param.settingsName) + "Seed" + std::to_string(info.param.seed);
}

// Where a run failed, and how to replay it.
inline std::string stepTrace(int step, const RunCase& c, int steps, const char* filter)
{
    std::ostringstream where;
    where << "step " << step << " of " << c.settingsName << " seed " << c.seed << "; replay with KARVEX_RANDOM_SEED="
          << c.seed << " KARVEX_RANDOM_SETTINGS=" << c.settingsName << " KARVEX_RANDOM_STEPS=" << steps
          << " --gtest_filter='*" << filter << "*'";
    return where.str();
}

// The steps of a run, each traced with how to replay it, until one fails: step(n) does step n and
// says what it did, invariants() checks what holds after every step.
inline void runSteps(const RunCase& c, int steps, const char* filter, const std::function<std::string(int)>& step,
                     const std::function<void()>& invariants)
{
    for (int n = 0; n < steps; ++n) {
        SCOPED_TRACE(stepTrace(n, c, steps, filter));
        const std::string done = step(n);
        SCOPED_TRACE("after " + done);
        invariants();
        if (::testing::Test::HasFailure()) return;
    }
}

template <std::size_t N>
bool allFinite(const std::array<double, N>& values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The steps of a run, by a number from 0 to 99 drawn for each (fillTable where the run fills the
// table to its capacity and tries a few terms more).
enum class Step { fillTable, type, option, add, timeDomain, frequencyDomain, sample, clearEquation, clearResponse,
                  about };

inline Step stepOf(int kind)
{
    if (kind == -1) return Step::fillTable;
    if (kind < 36) return Step::type;
    if (kind < 44) return Step::option;
    if (kind < 66) return Step::add;
    if (kind < 77) return Step::timeDomain;
    if (kind < 88) return Step::frequencyDomain;
    if (kind < 92) return Step::sample;
    if (kind < 95) return Step::clearEquation;
    if (kind < 98) return Step::clearResponse;
    return Step::about;
}

// The seeded choices of a run, texts in UTF-8.
class Choices {
public:
    Choices(std::uint64_t seed, NumberSettings settings) : settings_(std::move(settings)) { rng_.seed(seed); }

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    std::string number(double v, int digits) const { return NumberText::formatFixed(v, digits, settings_); }

    // The step at this number: once in every thousand steps, at fillStep, the table is filled.
    Step next(int step, int fillStep) { return stepOf(step % 1000 == fillStep ? -1 : uniform(0, 99)); }

    // A text for a box: mostly numbers the box can take, then edges, separators and garbage.
    std::string randomText(Box box)
    {
        static constexpr std::array<const char*, 22> edges = {
            "0", "-0", "1e308", "-1e308", "1e300", "1e-300", "1e-400", "1e999", "4.9e-324", "32767",
            "32767.5", "-32768.5", "1001", "1002", "1000.5", "-1", "4.6", "0.001", "1e5", "", " ", "1e3"};
        static constexpr std::array<const char*, 20> separators = {
            "1,000", "1,5", "2.5.1", "1,234.5", ",5", "1.", ".", "1,0000", "(2)", "2-", " 12 ", "+7",
            "1 2", "1\u202f000", "1.000,5", "12,34,567", "\u066b5", "--1", "1e", "e5"};
        switch (uniform(0, 9)) {
        case 0:
        case 1:
        case 2:
        case 3:
            switch (box) {  // sensible values, written as the settings write them
            case magnitudeBox: return number(uniform(-100, 100) / 10.0, uniform(0, 2));
            case periodBox: return number(uniform(1, 400) / 20.0, uniform(0, 3));
            case noOfSampleBox: return std::to_string(uniform(0, 10) == 0 ? uniform(900, 1001) : uniform(0, 64));
            case samplingFrequencyBox: return number(uniform(1, 2000) / 10.0, uniform(0, 1));
            }
            break;
        case 4:
            return number(std::ldexp(uniform(-1000, 1000), uniform(-60, 60)), uniform(0, 6));
        case 5:
        case 6:
            return pick(edges);
        case 7:
        case 8:
            return pick(separators);
        default:
            break;
        }
        // One character at a time, each of them one UTF-16 unit as a text box counts them.
        static const std::vector<std::string> alphabet = {
            "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", ",", "-", "+", "e", "E", " ", "(", ")", "a",
            "b", "x", "y", "z", "\u03c0", "\u00fc", "\u20ac", "\u202f", "\u00a0", "'", "%", "&"};
        const int last = static_cast<int>(alphabet.size()) - 1;
        std::string garbage;
        for (int n = uniform(0, 12); n > 0; --n) garbage += alphabet[static_cast<std::size_t>(uniform(0, last))];
        return garbage;
    }

private:
    template <std::size_t N>
    std::string pick(const std::array<const char*, N>& texts)
    {
        return texts[static_cast<std::size_t>(uniform(0, static_cast<int>(N) - 1))];
    }

    NumberSettings settings_;
    std::mt19937_64 rng_;
};

// The model's arithmetic: what the program shows for a table and the boxes' texts.
inline std::string equationOf(const MainState& s, const NumberSettings& settings)
{
    return printOut::printEquation(Terms::termsOf(s.inputArray, s.inputTerm), settings);
}

// The run of the table and the N and fs texts, if the program should take it.
inline auto runOf(const MainState& s, const std::string& noOfSample, const std::string& samplingFrequency,
                  const NumberSettings& settings)
{
    return Analysis::runAnalysis(Terms::termsOf(s.inputArray, s.inputTerm), noOfSample, samplingFrequency, settings);
}

inline void storeRun(MainState& s, const Analysis::AnalysisResult& run)
{
    s.storeResults(run.noOfSample, run.samplingFrequency, run.sampleArray, run.dftArray);
}

inline std::string listingOf(const Analysis::AnalysisResult& run, Domain domain, const NumberSettings& settings)
{
    return printOut::printResponse(run.sampleArray, run.dftArray, run.noOfSample, domain, settings);
}

// The result file of the stored results, under the header of the boxes' texts (UTF-8).
inline std::string resultFileOf(const MainState& s, const std::string& equation, const std::string& samplingFrequency,
                                const std::string& noOfSample, const NumberSettings& settings)
{
    return ResultFile::resultFileText({equation, samplingFrequency, noOfSample}, s.noOfSample, s.sampleArray,
                                      s.dftArray, settings);
}

}  // namespace RandomRun
