/*
 * Tests the reader of result files both ways: a text produced by a real analysis has to read back
 * with its header texts and its full number of lines, and hand-made bytes that break the layout
 * have to fail with the number of the offending line. The bytes are passed as a string, without a
 * file on disk.
 */
#include <gtest/gtest.h>

#include "flow/analysis_flow.h"
#include "results/result_file_reader.h"
#include "support/number_settings_fixture.h"
#include "support/sample_fixture.h"

namespace {

using ResultFileReader::readResultFile;

TEST(ResultFileReader, ReadsTheHeaderAndEveryLineOfAWrittenFile)
{
    const Sample::Example sample = fixtures::loadedSample(2);
    const ResultFile::HeaderTexts header{"1 + 2COS(2πn/4) + 1SIN(2πn/8)", sample.samplingFrequency, sample.noOfSample};
    const auto outcome =
        AnalysisFlow::analyse(sample.terms, header, fixtures::english());
    ASSERT_TRUE(outcome);
    const auto read = readResultFile(outcome->fileText);
    ASSERT_TRUE(read) << ResultFileReader::describe(read.error());
    EXPECT_EQ(read->equation, header.equation);
    EXPECT_EQ(read->samplingFrequency, header.samplingFrequency);
    EXPECT_EQ(read->noOfSample, header.noOfSample);
    // Three header lines, two empty ones, N sample lines, two more empty ones and N DFT lines make
    // 7 + 2N, so index 5 is the first sample line.
    ASSERT_EQ(read->lines.size(), 7u + 2u * static_cast<std::size_t>(outcome->run.noOfSample));
    // The value comes from the line itself, so this compares just the 7 characters "x[0] = ".
    EXPECT_EQ(read->lines[5], "x[0] = " + std::string(read->lines[5].substr(7)));
}

struct BadFile {
    const char* name;
    std::string bytes;
    int line;
};

TEST(ResultFileReader, NamesTheLineThatBreaksTheLayout)
{
    // Lines count from 1. The length 17 (12 + 2 + 1 + 2) is given because a string built from the
    // bare literal would end at the NUL.
    const BadFile cases[] = {
        {"LF alone", "Equation : 1\r\nsampling Frequency: 5\nNo of sample : 1\r\n", 2},
        {"last line open", "Equation : 1\r\nsampling Frequency: 5\r\nNo of sample : 1", 3},
        {"no header", "Equation : 1\r\nNo of sample : 1\r\n\r\n", 2},
        {"too short", "Equation : 1\r\n", 2},
        {"not text", std::string("Equation : 1\r\n\0\r\n", 17), 2},
        {"empty", "", 1},
        {"a CR of its own", "Equation : 1\r\nsampling Frequency: 5\r\nNo of sample : 1\r\n 4.00\r , 4.00\r\n", 4},
        {"a CR of its own in the header", "Equation : 1\rx\r\nsampling Frequency: 5\r\nNo of sample : 1\r\n", 1},
    };
    for (const BadFile& c : cases) {
        const auto read = readResultFile(c.bytes);
        ASSERT_FALSE(read) << c.name;
        EXPECT_EQ(read.error().line, c.line) << c.name;
    }
}

}  // namespace
