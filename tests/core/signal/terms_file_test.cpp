/*
 * Checks the text form of a signal in both directions: termsFileText writes the terms, then the
 * samples and fs boxes, and readTermsFile turns such text back into a SignalFile or into an error
 * with a line and a reason. Numbers are written and read with the decimal separator of the
 * settings passed in, so the same settings must serve both ways. The tests go from an exact round
 * trip, through loosely typed files and bad ones, to the built-in examples, whose terms must give
 * the same MainState table after being saved and read.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "support/number_settings_fixture.h"
#include "support/sample_fixture.h"
#include "signal/terms_file.h"

namespace {

using fixtures::english;
using fixtures::german;
using TermsFile::readTermsFile;
using TermsFile::SignalFile;
using TermsFile::termsFileText;

TEST(TermsFile, WritesFullPrecisionAndReadsBackTheSameTable)
{
    // Values that a rounded text would change: 0.1 + 0.2 needs 17 digits to read back as the same
    // double. A dc term with period 0 is written without its period, as dc:1, while {4, kDc, 10}
    // keeps it.
    const SignalFile file{{{0.1 + 0.2, kCos, 1.0 / 3.0}, {-2.5, kSin, 1e-300}, {4, kDc, 10}, {1, kDc, 0}},
                          "20",
                          "5,5"};
    const std::string text = termsFileText(file, german());
    // Fields are parted by colons, which leaves the comma free to be the German decimal separator.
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
    EXPECT_EQ(termsFileText(*read, german()), text);
}

TEST(TermsFile, ReadsCommentsBlankLinesCrLfAndAnyCase)
{
    // The last line, FS:100, has no line break and is still read. Dc:1 gives no period, which
    // reads as 0.
    const auto read = readTermsFile("# a signal\r\n\r\n  COS:2:4 \r\nDc:1\r\n# N\r\nSamples: 8\r\nFS:100", english());
    ASSERT_TRUE(read) << TermsFile::describe(read.error());
    EXPECT_EQ(read->terms, (Terms::TermList{{2, kCos, 4}, {1, kDc, 0}}));
    EXPECT_EQ(read->noOfSample, "8");
    EXPECT_EQ(read->samplingFrequency, "100");
}

// Files as an editor or a person leaves them, read alike in each of the four settings.
TEST(TermsFile, ReadsFilesAsPeopleWriteThem)
{
    for (const auto& [name, settings] : fixtures::fourSettings()) {
        const std::string& d = settings.decimalSeparator;
        // The byte order mark is a literal of its own because a hex escape would run on into the c
        // of cos. A # ends the line's content even right after a number, so fs:100#Hz gives the
        // text 100. A box that is left out stays empty, and the fs text keeps the separator it was
        // typed with.
        const std::pair<std::string, SignalFile> cases[] = {
            {"\xEF\xBB\xBF" "cos:2:4\n", {{{2, kCos, 4}}, {}, {}}},
            {"cos:2" + d + "5:4   # the fundamental\nsamples:8 # N\nfs:100#Hz\n", {{{2.5, kCos, 4}}, "8", "100"}},
            {" sin : 1" + d + "5 :\t8 \r\n dc :  3 \r\n", {{{1.5, kSin, 8}, {3, kDc, 0}}, {}, {}}},
            {"dc:1:7\nfs: 2" + d + "5\nsamples:\t10\n", {{{1, kDc, 7}}, "10", "2" + d + "5"}},
        };
        for (const auto& [bytes, file] : cases) {
            const auto read = readTermsFile(bytes, settings);
            ASSERT_TRUE(read) << name << ": " << bytes << ": " << TermsFile::describe(read.error());
            EXPECT_EQ(*read, file) << name << ": " << bytes;
        }
    }
}

// A kind of term is compared in ASCII: the C library's Turkish rules lower "I" to itself.
TEST(TermsFile, KindsReadInAnyCaseWhateverTheCharacterClasses)
{
    // Named so that it lives to the end of the test; a temporary would be gone before the first
    // read.
    const fixtures::TurkishCharacterClasses turkishClasses;
    if (!turkishClasses.active()) std::cout << "(no Turkish locale on this system: read under the C one)\n";
    for (const auto& [name, settings] : fixtures::fourSettings()) {
        const std::pair<const char*, Terms::Term> cases[] = {
            {"SIN:1:4", {1, kSin, 4}}, {"sIn:1:4", {1, kSin, 4}}, {"COS:2:8", {2, kCos, 8}}, {"DC:3", {3, kDc, 0}},
            {"Dc:3", {3, kDc, 0}},
        };
        for (const auto& [text, term] : cases) {
            // The error of readTerm is a bare reason with no line, as it is given one term and not
            // a file.
            const auto read = TermsFile::readTerm(text, settings);
            ASSERT_TRUE(read) << name << ": " << text << ": " << read.error();
            EXPECT_EQ(*read, term) << name << ": " << text;
        }
        const auto file = readTermsFile("SIN:1:4\nSAMPLES:8\nFS:5\n", settings);
        ASSERT_TRUE(file) << name << ": " << TermsFile::describe(file.error());
        EXPECT_EQ(file->noOfSample, "8");
        EXPECT_EQ(file->samplingFrequency, "5");
    }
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
    // The length 13 keeps the NUL inside the string, which would otherwise end there: 8 bytes for
    // the first line, then dc:, the NUL and the line end. In cos:1#:2 the comment takes the period
    // away, leaving cos:1. A very long kind is cut short in its message.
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
        {"empty", "", 0, "the file holds no terms"},
        {"byte order mark alone", "\xEF\xBB\xBF", 0, "the file holds no terms"},
        {"boxes but no terms", "# N and fs\nsamples:8\nfs:5\n", 0, "the file holds no terms"},
        {"N too large", "cos:1:2\nsamples:5000\n", 2, "No of Sample: \"5000\" is outside 0 to 1001"},
        {"N negative", "cos:1:2\nsamples:-1\n", 2, "No of Sample: \"-1\" is outside 0 to 1001"},
        {"N not a number", "samples:abc\ncos:1:2\n", 1, "No of Sample: \"abc\" is not a number"},
        {"fs not a number", "cos:1:2\nfs:abc\n", 2, "Sampling Frequency (Hz): \"abc\" is not a number"},
        {"fs empty", "cos:1:2\nfs:\n", 2, "Sampling Frequency (Hz): \"\" is not a number"},
        {"fs out of range", "cos:1:2\nfs:1e999\n", 2, "Sampling Frequency (Hz): \"1e999\" is too large or too small"},
        {"comment in a number", "cos:1#:2\n", 1, "a cos term reads cos:magnitude:period"},
        {"long kind", std::string(5000, 'x') + ":1\n", 1,
         "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\" is not a kind of term (cos, sin or dc)"},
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
        const Sample::Example sample = fixtures::loadedSample(i);
        const SignalFile file{sample.terms, sample.noOfSample,
                              sample.samplingFrequency};
        const auto read = readTermsFile(termsFileText(file, english()), english());
        ASSERT_TRUE(read);
        // Both lists go through replaceTerms into fresh states, so the comparison covers the
        // unused cells and the count too.
        MainState restored;
        ASSERT_EQ(Terms::replaceTerms(restored, read->terms), TableStatus::ok);
        MainState example;
        ASSERT_EQ(Terms::replaceTerms(example, sample.terms), TableStatus::ok);
        EXPECT_TRUE(restored.inputArray == example.inputArray) << "example " << i;
        EXPECT_EQ(restored.inputTerm, example.inputTerm);
    }
}

}  // namespace
