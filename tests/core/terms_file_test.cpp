/*
 * Checks that a signal survives being written as text and read back, and that a bad text is
 * refused with the line and reason of its fault. termsFileText and readTermsFile take the number
 * settings as an argument, so each round trip uses one locale for both calls. The examples are
 * taken from the loaded table with Terms::termsOf, saved, read and put back with
 * Terms::replaceTerms, which closes the circle from table to text to table.
 */
#include <gtest/gtest.h>

#include "number_settings_fixture.h"
#include "sample_fixture.h"
#include "signal/terms_file.h"

namespace {

using fixtures::english;
using fixtures::german;
using TermsFile::readTermsFile;
using TermsFile::SignalFile;
using TermsFile::termsFileText;

TEST(TermsFile, WritesFullPrecisionAndReadsBackTheSameTable)
{
    // Holds values without a short decimal form, a negative one and a very small one, so a lost
    // digit fails the comparison; the last term's period of 0 is left out of the text, as dc:1.
    const SignalFile file{{{0.1 + 0.2, kCos, 1.0 / 3.0}, {-2.5, kSin, 1e-300}, {4, kDc, 10}, {1, kDc, 0}},
                          "20",
                          "5,5"};
    const std::string text = termsFileText(file, german());
    EXPECT_EQ(text,
              "# Karvex Fourier Analysis terms file\n"
              "cos:0,30000000000000004:0,3333333333333333\n"
              "sin:-2,5:1e-300\n"
              "dc:4:10\n"
              "dc:1\n"
              "samples:20\n"
              "fs:5,5\n");
    const auto read = readTermsFile(text, german());
    ASSERT_TRUE(read) << TermsFile::describe(read.error());
    EXPECT_EQ(*read, file);
    // Writing the result again must give the same bytes, so a save after a load changes nothing.
    EXPECT_EQ(termsFileText(*read, german()), text);
}

TEST(TermsFile, ReadsCommentsBlankLinesCrLfAndAnyCase)
{
    const auto read = readTermsFile("# a signal\r\n\r\n  COS:2:4 \r\nDc:1\r\n# N\r\nSamples: 8\r\nFS:100", english());
    ASSERT_TRUE(read) << TermsFile::describe(read.error());
    // Kinds match in any case, blanks around a line are dropped, and the missing dc period becomes
    // 0.
    EXPECT_EQ(read->terms, (Terms::TermList{{2, kCos, 4}, {1, kDc, 0}}));
    EXPECT_EQ(read->noOfSample, "8");
    EXPECT_EQ(read->samplingFrequency, "100");
    EXPECT_EQ(readTermsFile("", english())->terms.size(), 0u);
}

struct BadFile {
    const char* name;
    std::string bytes;
    int line;
    const char* reason;
};

TEST(TermsFile, NamesTheLineOfABadFile)
{
    std::string tooMany;
    for (int i = 0; i <= kCapacity; ++i) tooMany += "dc:1\n";
    const BadFile cases[] = {
        {"not text", std::string("cos:1:2\ndc:\0\n", 13), 2, "this is not text (a NUL byte or bytes that are not UTF-8)"},
        {"not UTF-8", "dc:1\ndc:1\n\xff\xfe", 3, "this is not text (a NUL byte or bytes that are not UTF-8)"},
        {"unknown kind", "# x\ntan:1:2\n", 2, "\"tan\" is not a kind of term (cos, sin or dc)"},
        {"period missing", "sin:1\n", 1, "a sin term reads sin:magnitude:period"},
        {"fields over", "dc:1:2:3\n", 1, "a dc term reads dc:magnitude or dc:magnitude:period"},
        {"bad number", "cos:x:2\n", 1, "the magnitude \"x\" is not a number"},
        {"out of range", "cos:1:1e999\n", 1, "the period \"1e999\" is too large or too small"},
        {"too many terms", tooMany, kCapacity + 1, "a signal holds at most 1001 terms"},
        {"twice", "fs:1\nfs:2\n", 2, "fs: is given twice"},
    };
    for (const BadFile& c : cases) {
        const auto read = readTermsFile(c.bytes, english());
        ASSERT_FALSE(read) << c.name;
        EXPECT_EQ(read.error().line, c.line) << c.name;
        EXPECT_EQ(read.error().reason, c.reason) << c.name;
    }
    EXPECT_EQ(TermsFile::describe({2, "fs: is given twice"}), "Line 2: fs: is given twice.");
}

TEST(TermsFile, ATermArgumentReadsLikeALine)
{
    EXPECT_EQ(*TermsFile::readTerm("sin:2,5:4", german()), (Terms::Term{2.5, kSin, 4}));
    EXPECT_EQ(TermsFile::readTerm("cos:2", english()).error(), "a cos term reads cos:magnitude:period");
}

TEST(TermsFile, SavesEveryExampleAsItsTable)
{
    for (std::int16_t i = 1; i <= 4; ++i) {
        const fixtures::LoadedSample sample = fixtures::loadedSample(i);
        const SignalFile file{Terms::termsOf(sample.state.inputArray, sample.state.inputTerm), sample.noOfSample,
                              sample.samplingFrequency};
        const auto read = readTermsFile(termsFileText(file, english()), english());
        ASSERT_TRUE(read);
        MainState restored;
        ASSERT_EQ(Terms::replaceTerms(restored, read->terms), TableStatus::ok);
        EXPECT_TRUE(restored.inputArray == sample.state.inputArray) << "example " << i;
        EXPECT_EQ(restored.inputTerm, sample.state.inputTerm);
    }
}

}  // namespace
