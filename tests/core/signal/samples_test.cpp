#include <gtest/gtest.h>

#include "signal/main_state.h"
#include "signal/samples.h"

namespace {

// Records what a loader writes, on top of a term table.
struct RecordingTarget : Sample::SampleTarget {
    MainState state;
    std::string noOfSample = "typed";
    std::string samplingFrequency = "typed";
    std::vector<std::string> calls;

    void setInputArray(std::int16_t row, std::int16_t term, double value) override
    {
        calls.push_back("a" + std::to_string(row) + std::to_string(term) + "=" + std::to_string(int(value)));
        EXPECT_EQ(state.setInputArray(row, term, value), TableStatus::ok);
    }
    void setInputTerm(std::int16_t count) override
    {
        calls.push_back("n=" + std::to_string(count));
        EXPECT_EQ(state.setInputTerm(count), TableStatus::ok);
    }
    void setNoOfSampleText(const std::string& text) override { noOfSample = text; }
    void setSamplingFrequencyText(const std::string& text) override { samplingFrequency = text; }
};

TEST(Samples, EachExampleWritesItsTermsCountAndBoxes)
{
    struct Case {
        std::int16_t index;
        std::vector<std::array<double, 3>> terms;
        const char* n;
        const char* fs;
    };
    const Case cases[] = {
        {1, {{4, kDc, 10}}, "20", "5"},
        {2, {{1, kDc, 1}, {2, kCos, 4}, {1, kSin, 8}}, "10", "5"},
        {3, {{2, kCos, 4}}, "100", "10"},
        {4, {{2, kCos, 4}, {2, kCos, 8}, {2, kCos, 12}}, "600", "25"},
    };
    for (const auto& c : cases) {
        RecordingTarget target;
        ASSERT_TRUE(Sample::loadSample(c.index, target));
        MainState expected;
        for (const auto& t : c.terms) ASSERT_EQ(expected.appendTerm(t[0], t[1], t[2]), TableStatus::ok);
        EXPECT_EQ(target.state.inputArray, expected.inputArray) << c.index;
        EXPECT_EQ(target.state.inputTerm, expected.inputTerm) << c.index;
        EXPECT_EQ(target.noOfSample, c.n);
        EXPECT_EQ(target.samplingFrequency, c.fs);
    }
}

TEST(Samples, SecondExampleCallOrder)
{
    RecordingTarget target;
    Sample::loadSample2(target);
    const std::vector<std::string> expected = {"a00=1", "a10=-1", "a20=1", "a01=2", "a11=1", "a21=4",
                                               "a02=1", "a12=0",  "a22=8", "n=3"};
    EXPECT_EQ(target.calls, expected);
}

TEST(Samples, LoaderLeavesHigherTermsInTheirCellsButHidden)
{
    RecordingTarget target;
    for (int i = 0; i < 5; ++i) ASSERT_EQ(target.state.appendTerm(9, kSin, 9), TableStatus::ok);
    Sample::loadSample1(target);
    EXPECT_EQ(target.state.inputTerm, 1);
    EXPECT_EQ(target.state.inputArray[0][4], 9);
}

TEST(Samples, UnknownIndexLoadsNothing)
{
    RecordingTarget target;
    for (std::int16_t index : {0, 5, -1}) EXPECT_FALSE(Sample::loadSample(index, target));
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(target.noOfSample, "typed");
}

}  // namespace
