/*
 * Checks two things that grading rests on: that a table of terms survives being printed as an
 * equation and read back, and that a result file can be checked against a fresh run. The first
 * half draws random tables, prints and reads them in three number forms and compares both the
 * terms and the files computed from them. The second half changes a sample file and looks at the
 * differences or the error that checkResultFile returns. A list of differences, even a long one,
 * is a successful check; an error means that the file could not be checked at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "support/number_settings_fixture.h"
#include "flow/analysis_flow.h"
#include "results/print_out.h"
#include "flow/result_check.h"
#include "support/handed_in_fixture.h"
#include "support/sample_fixture.h"
#include "signal/equation_reader.h"
#include "signal/terms.h"

namespace {

using fixtures::english;
using fixtures::french;
using fixtures::german;
using NumberText::NumberSettings;
using fixtures::resultFileOf;

// Values of every kind the equation shows: short decimals that its text keeps whole, full doubles
// that it shortens to fifteen digits, exponent forms at both ends, negatives. Everyday values stay
// within a thousand.
double randomValue(std::mt19937_64& random, bool everyday)
{
    // Everyday values leave out the last kind, which scales by powers of two from 2^-72 to 2^72
    // and so brings in the exponent forms.
    std::uniform_int_distribution<int> kind(0, everyday ? 2 : 3);
    std::uniform_int_distribution<int> digits(1, 999999);
    std::uniform_int_distribution<int> exponent(-9, 9);
    std::uniform_real_distribution<double> plain(-1000.0, 1000.0);
    switch (kind(random)) {
    // The everyday power of ten runs from -6 to 0: a draw of -9 gives 9 / 3 - 3 = 0, and a draw of
    // 9 gives -6. Otherwise the draw itself is the power, from -9 to 9.
    case 0: return digits(random) * std::pow(10.0, everyday ? -exponent(random) / 3 - 3 : exponent(random));
    case 1: return -digits(random) / 8000.0;
    case 2: return plain(random);
    default: return std::ldexp(plain(random), exponent(random) * 8);
    }
}

MainState randomTable(std::mt19937_64& random, int count, bool everyday)
{
    // DC terms get a random period too, although the equation does not show it. The comparison has
    // to skip that period when the table is read back.
    const double codes[] = {kCos, kSin, kDc};
    std::uniform_int_distribution<int> code(0, 2);
    MainState table;
    for (int i = 0; i < count; ++i) {
        const double magnitude = randomValue(random, everyday);
        EXPECT_EQ(table.appendTerm(magnitude, codes[code(random)], randomValue(random, everyday)), TableStatus::ok);
    }
    return table;
}

// What the equation text can carry of a value: doubleText read back.
double asShown(double value, const NumberSettings& settings)
{
    // The result is dereferenced unchecked, so this relies on parseDouble accepting what
    // doubleText writes under the same settings.
    return *NumberText::parseDouble(NumberText::doubleText(value, settings), settings);
}

// The table read back from its equation, checked term by term against what the text shows.
MainState readBack(const MainState& table, const NumberSettings& settings, int& shortened)
{
    // Adds to shortened the number of magnitudes and periods that the text could not carry whole,
    // and returns the table that was read. If the equation does not read, the failure is recorded
    // and an empty table comes back.
    const std::string text = printOut::printEquation(fixtures::termsOf(table), settings);
    const auto read = EquationReader::readEquation(text, settings);
    MainState back;
    if (!read) {
        ADD_FAILURE() << EquationReader::describe(read.error());
        return back;
    }
    EXPECT_EQ(read->size(), static_cast<std::size_t>(table.inputTerm));
    EXPECT_EQ(Terms::replaceTerms(back, *read), TableStatus::ok);
    for (int t = 0; t < table.inputTerm; ++t) {
        const double code = table.inputArray[kFunctionCodeRow][t];
        const double magnitude = table.inputArray[kMagnitudeRow][t];
        const double period = table.inputArray[kPeriodRow][t];
        EXPECT_EQ(back.inputArray[kFunctionCodeRow][t], code) << "term " << t + 1;
        EXPECT_EQ(back.inputArray[kMagnitudeRow][t], asShown(magnitude, settings)) << "term " << t + 1;
        shortened += asShown(magnitude, settings) != magnitude;
        if (code != kDc) {  // a DC term's period is not in the text
            EXPECT_EQ(back.inputArray[kPeriodRow][t], asShown(period, settings)) << "term " << t + 1;
            shortened += asShown(period, settings) != period;
        }
    }
    // Printing the table once more must give the same text, so digits are lost on the first pass
    // at most and not again on later ones.
    EXPECT_EQ(printOut::printEquation(fixtures::termsOf(back), settings), text);
    return back;
}

// The counts run from an empty table to 1001 terms, with odd and even ones among them, because the
// file test picks N by their parity.
const int kTermCounts[] = {0, 1, 2, 7, 64, 500, 1000, 1001};

TEST(EquationRoundTrip, RandomTablesOfEveryRangeReadBackAsShown)
{
    // The fixed seed makes the tables repeatable with the same standard library; the distributions
    // may draw differently in another. One engine serves the whole test, so a changed count also
    // changes the tables after it.
    std::mt19937_64 random(20261222);
    for (const NumberSettings& settings : {english(), german(), french()}) {
        for (const int count : kTermCounts) {
            int shortened = 0;
            (void)readBack(randomTable(random, count, false), settings, shortened);
            // In a small table it can happen by chance that no value needs shortening, so this is
            // asked only from 64 terms up.
            if (count >= 64) {
                EXPECT_GT(shortened, 0) << "the tables should hold values that the text shortens";
            }
        }
    }
}

// A file shows up to 15 significant digits of a sample only where the samples reach 1e13; below,
// the fifteen digits of the equation give the same file.
TEST(EquationRoundTrip, ShortenedValuesRecomputeToTheSameFile)
{
    std::mt19937_64 random(1001);
    for (const NumberSettings& settings : {english(), german(), french()}) {
        for (const int count : kTermCounts) {
            const MainState table = randomTable(random, count, true);
            int shortened = 0;
            const MainState back = readBack(table, settings, shortened);
            // Odd counts (1, 7, 1001) are computed with 1001 samples and even ones with 64.
            const std::string n = count % 2 ? "1001" : "64";
            const std::string a = resultFileOf(fixtures::termsOf(back), "7", n, settings);
            const std::string b = resultFileOf(fixtures::termsOf(table), "7", n, settings);
            // Finds the place where the two files part, so that a failure shows up to 40
            // characters from there instead of two whole files.
            const auto differs = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
            EXPECT_TRUE(a == b) << count << " terms: the files part at \""
                                << std::string(differs.first, std::min(differs.first + 40, a.end())) << "\"";
        }
    }
}

class ResultCheckTest : public ::testing::Test {
protected:
    // Sample 2's file: 10 samples, lines 6..15 x[n], lines 18..27 F[k].
    std::string sampleFile(const NumberSettings& settings) const
    {
        // Builds the file anew on each call, so a test can edit its copy freely.
        const auto sample = fixtures::loadedSample(2);
        return resultFileOf(sample.terms, sample.samplingFrequency, sample.noOfSample, settings);
    }
};

TEST_F(ResultCheckTest, AFileAsWrittenIsIdentical)
{
    for (const NumberSettings& settings : {english(), german(), french()}) {
        const auto check = ResultCheck::checkResultFile(sampleFile(settings), settings);
        ASSERT_TRUE(check) << ResultCheck::describe(check.error());
        EXPECT_TRUE(check->empty());
    }
}

TEST_F(ResultCheckTest, FindsAChangedValueAtItsLine)
{
    std::string file = sampleFile(english());
    const std::size_t at = file.find("x[2] = 2.93");
    ASSERT_NE(at, std::string::npos);
    file.replace(at, 11, "x[2] = 2.94");

    const auto check = ResultCheck::checkResultFile(file, english());
    ASSERT_TRUE(check);
    ASSERT_EQ(check->size(), 1u);
    EXPECT_EQ((*check)[0].line, 8);
    EXPECT_EQ((*check)[0].fileText, "x[2] = 2.94");
    EXPECT_EQ((*check)[0].expectedText, "x[2] = 2.93");
}

TEST_F(ResultCheckTest, ChangedHeaderOrMissingLinesShowAsDifferences)
{
    // Another N in the header: the run has 9 F lines where the file has 10... and every line after.
    std::string file = sampleFile(english());
    file.replace(file.find("No of sample : 10"), 17, "No of sample : 9");
    const auto fewer = ResultCheck::checkResultFile(file, english());
    ASSERT_TRUE(fewer);
    ASSERT_FALSE(fewer->empty());
    EXPECT_EQ(fewer->back().line, 27);
    EXPECT_TRUE(fewer->back().inFile);
    EXPECT_FALSE(fewer->back().expected);

    // The last F line cut off.
    std::string cut = sampleFile(english());
    cut.erase(cut.rfind("F[9]"));
    const auto shorter = ResultCheck::checkResultFile(cut, english());
    ASSERT_TRUE(shorter);
    ASSERT_EQ(shorter->size(), 1u);
    EXPECT_EQ((*shorter)[0].line, 27);
    EXPECT_FALSE((*shorter)[0].inFile);
    EXPECT_TRUE((*shorter)[0].expected);
}

// A line of 0 means that the line in the error is not compared; only a reason must be given.
struct RefusedCase {
    const char* what;
    std::string file;
    int line;
};

TEST_F(ResultCheckTest, RefusesAFileWithoutTheLayoutNamingTheLine)
{
    const std::string good = sampleFile(english());
    std::string lfOnly = good;
    lfOnly.replace(lfOnly.find("x[0]") - 2, 2, "\n");
    std::string equation = good;
    equation.replace(0, good.find("\r\n"), "Equation : 1 + 2COS(2πn/x)");
    std::string n = good;
    n.replace(n.find("No of sample : 10"), 17, "No of sample : 2000");
    std::string fs = good;
    fs.replace(fs.find("sampling Frequency: 5"), 21, "sampling Frequency: 0");
    const RefusedCase cases[] = {
        {"empty", "", 0},
        {"a line ended by LF alone", lfOnly, 5},
        {"an equation that does not read", equation, 1},
        {"an N outside 0 to 1001", n, 3},
        {"fs = 0 under a cosine", fs, 2},
        {"no header", "x[0] = 1.00\r\n", 1},
    };
    for (const RefusedCase& c : cases) {
        const auto check = ResultCheck::checkResultFile(c.file, english());
        ASSERT_FALSE(check) << c.what;
        if (c.line > 0) {
            EXPECT_EQ(check.error().line, c.line) << c.what << ": " << ResultCheck::describe(check.error());
        }
        EXPECT_FALSE(check.error().reason.empty()) << c.what;
    }
}

}  // namespace
