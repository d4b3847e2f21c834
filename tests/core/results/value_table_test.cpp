/*
 * Tests the exported value tables and the number text they rely on. Analyses of the built-in
 * samples go through csvText or tabText; the CSV is then cut into lines and cells and read back,
 * to be compared with the computed doubles without any tolerance. Fixed strings cover the
 * separators, the header line and fields that have no finite value, and the last test covers
 * exactText by itself.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <sstream>

#include "analysis/analysis_run.h"
#include "support/number_settings_fixture.h"
#include "results/value_table.h"
#include "support/sample_fixture.h"

namespace {

using ValueTable::Domain;

// Runs the numbered sample through the analysis under English settings. A failure is noted with
// EXPECT because ASSERT returns without a value, which a function with a result cannot do.
Analysis::AnalysisResult runOf(std::int16_t index)
{
    const Sample::Example s = fixtures::loadedSample(index);
    auto run = Analysis::runAnalysis(s.terms, s.noOfSample, s.samplingFrequency,
                                     fixtures::english());
    EXPECT_TRUE(run);
    return run.value();
}

// An empty cell in the middle is kept, but getline yields none after a final separator: "0,,1"
// gives three cells, "0,0," just two.
std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, separator);) cells.push_back(cell);
    return cells;
}

// from_chars ignores the locale and stops at the first character that does not fit, so the check
// on end rejects text with a remainder, such as "0,2", and the check on ec rejects an empty cell.
double read(const std::string& text)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(ec == std::errc{} && end == text.data() + text.size()) << text;
    return value;
}

TEST(ValueTable, CsvHoldsTheComputedValuesInFullAndReadsBackToThem)
{
    for (const auto& [index, domain] : {std::pair{std::int16_t{1}, Domain::time}, {std::int16_t{4}, Domain::frequency}}) {
        const Analysis::AnalysisResult run = runOf(index);
        const Sequence& values = domain == Domain::time ? run.sampleArray : run.dftArray;
        const std::string csv = ValueTable::csvText(domain, values, run.noOfSample, run.samplingFrequency);
        std::vector<std::string> lines;
        // Moves past each CRLF by 2. Text after the last CRLF is not collected, so a table whose
        // last row is left open comes out one line short and fails the count below.
        for (std::size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2) {
            lines.push_back(csv.substr(at, end - at));
        }
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(run.noOfSample) + 1);
        EXPECT_EQ(lines[0], domain == Domain::time ? "n,t (s),x[n]" : "k,f (Hz),F[k]");
        for (int i = 0; i < run.noOfSample; ++i) {
            const auto cells = split(lines[static_cast<std::size_t>(i) + 1], ',');
            ASSERT_EQ(cells.size(), 3u);
            EXPECT_EQ(cells[0], std::to_string(i));
            // Compared for equality, so the order of the operations matters: i * fs / N can round
            // differently from i / N * fs.
            const double axis = domain == Domain::time ? i / run.samplingFrequency
                                                       : i * run.samplingFrequency / run.noOfSample;
            EXPECT_EQ(read(cells[1]), axis);
            EXPECT_EQ(read(cells[2]), values[static_cast<std::size_t>(i)]);
        }
    }
}

// At 5 samples per second n = 1 lies at t = 1 / 5 = 0.2. The CSV needs the point because the comma
// separates its cells; the tab text is free to use the German comma.
TEST(ValueTable, Sample1AsCsvAndAsGermanTabText)
{
    const Analysis::AnalysisResult run = runOf(1);
    const std::string csv = ValueTable::csvText(Domain::time, run.sampleArray, run.noOfSample, run.samplingFrequency);
    const std::string csvStart = "n,t (s),x[n]\r\n0,0,4\r\n1,0.2,4\r\n2,0.4,4\r\n";
    EXPECT_EQ(csv.substr(0, csvStart.size()), csvStart);
    const std::string tab =
        ValueTable::tabText(Domain::time, run.sampleArray, run.noOfSample, run.samplingFrequency, fixtures::german());
    const std::string tabStart = "n\tt (s)\tx[n]\r\n0\t0\t4\r\n1\t0,2\t4\r\n2\t0,4\t4\r\n";
    EXPECT_EQ(tab.substr(0, tabStart.size()), tabStart);
}

// A DC-only signal may be sampled at fs = 0: t = n / fs is then not a number (n = 0) or infinite.
// Such a field stays empty in both tables, so that no exported file holds "inf" or "nan".
TEST(ValueTable, ANonFiniteFieldIsLeftEmpty)
{
    MainState table;
    ASSERT_EQ(table.appendTerm(1, kDc, 0), TableStatus::ok);
    auto run = Analysis::runAnalysis(fixtures::termsOf(table), "3", "0", fixtures::english());
    ASSERT_TRUE(run);
    EXPECT_EQ(ValueTable::csvText(Domain::time, run->sampleArray, run->noOfSample, run->samplingFrequency),
              "n,t (s),x[n]\r\n0,,1\r\n1,,1\r\n2,,1\r\n");
    EXPECT_EQ(ValueTable::tabText(Domain::time, run->sampleArray, run->noOfSample, run->samplingFrequency,
                                  fixtures::german()),
              "n\tt (s)\tx[n]\r\n0\t\t1\r\n1\t\t1\r\n2\t\t1\r\n");
    // Here the values are not finite while the axis is: f = k * 4 / 2 gives 0 and 2, and just the
    // last field stays empty.
    Sequence values{};
    values[0] = std::numeric_limits<double>::infinity();
    values[1] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ValueTable::csvText(Domain::frequency, values, 2, 4), "k,f (Hz),F[k]\r\n0,0,\r\n1,2,\r\n");
}

// The sum 0.1 + 0.2 is not the double nearest to 0.3, so its text needs 17 digits to read back. A
// separator appears only where there is a fraction: 1234567 has none, and is not grouped either.
TEST(ExactText, ShortestTextThatReadsBackWithTheGivenSeparator)
{
    EXPECT_EQ(NumberText::exactText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(NumberText::exactText(-2.5, ","), "-2,5");
    EXPECT_EQ(NumberText::exactText(1e300), "1e+300");
    EXPECT_EQ(NumberText::exactText(1234567.0, "\u066b"), "1234567");
}

}  // namespace
