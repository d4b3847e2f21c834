// The one reader of signal files: terms files and result files, each in either decimal form, a
// result file as --check reads one handed in. The window's Open, the tool's --terms-file and its
// --assignment all read through it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flow/grading.h"
#include "flow/signal_file_reader.h"
#include "support/handed_in_fixture.h"
#include "support/number_settings_fixture.h"

namespace {

using fixtures::english;
using fixtures::german;
using SignalFileReader::readSignalFile;

// An equation writes a constant as a bare number with no room for a period, so the dc term is
// compared with period 0.
const Terms::TermList kSample2{{1, kDc, 0}, {2, kCos, 4}, {1, kSin, 8}};  // as its equation carries it

// One file and all that reading it must give. The settings are those the reader is called with,
// not those the file was written in: "cos:2,5:4" is read under English settings and still has to
// give 2.5.
struct GoodFile {
    const char* what;
    std::string bytes;
    NumberText::NumberSettings settings;
    Terms::TermList terms;
    // Nothing here means the file has no such line, as with the one that holds just "sin:1:4";
    // that is not the same as an empty text.
    std::optional<std::string> noOfSample;  // the box texts, in the settings' own form
    std::optional<std::string> samplingFrequency;
    bool resultFile;
    // Compared as a whole and in order: the German file with LF endings must give the line ending
    // note first and the decimal comma note second. An empty list means nothing was noted.
    std::vector<std::string> notes;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const GoodFile& c, std::ostream* out) { *out << c.what; }

class ReadingAGoodFile : public ::testing::TestWithParam<GoodFile> {};

TEST_P(ReadingAGoodFile, GivesItsSignalAndWhatWasNoted)
{
    const GoodFile& c = GetParam();
    const auto read = readSignalFile(c.bytes, c.settings);
    // An assertion and not an expectation, since the lines after it dereference the result, which
    // holds no file when the read failed.
    ASSERT_TRUE(read) << SignalFileReader::describe(read.error());
    EXPECT_EQ(read->file.terms, c.terms);
    EXPECT_EQ(read->file.noOfSample, c.noOfSample);
    EXPECT_EQ(read->file.samplingFrequency, c.samplingFrequency);
    EXPECT_EQ(read->resultFile, c.resultFile);
    EXPECT_EQ(read->notes(), c.notes);
}

// The result file that the variants below are made from; the cases expect N 10 and fs 5 out of it.
std::string sample2() { return fixtures::sampleResultFile(2, english()); }

// A departure from the written form of a result file is tolerated but noted, and the terms, N and
// fs must come out as from the unaltered file. Terms files are held to less: a byte order mark,
// comments and CR LF there give no note. In the last case fs goes in as "2,5" and comes out as
// "2.5", the form of the reader's settings.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadingAGoodFile,
    ::testing::Values(
        GoodFile{"a terms file", "cos:2:4\nsamples:8\nfs:5\n", english(), {{2, kCos, 4}}, "8", "5", false, {}},
        GoodFile{"a terms file with a byte order mark and comments", "\xEF\xBB\xBF# mine\r\nsin:1:4 # tone\r\n",
                 english(), {{1, kSin, 4}}, {}, {}, false, {}},
        GoodFile{"a terms file of the other form", "cos:2,5:4\nfs:7,5\n", english(), {{2.5, kCos, 4}}, {}, "7.5",
                 false, {"read with decimal comma"}},
        GoodFile{"a result file as the program writes it", sample2(), english(), kSample2, "10", "5", true, {}},
        GoodFile{"a result file with LF line endings", fixtures::withLfEndings(sample2()), english(), kSample2, "10",
                 "5", true, {"LF line endings"}},
        GoodFile{"a result file with a byte order mark", fixtures::withByteOrderMark(sample2()), english(), kSample2,
                 "10", "5", true, {"byte order mark"}},
        GoodFile{"a result file without its final line end", fixtures::withoutFinalLineEnd(sample2()), english(),
                 kSample2, "10", "5", true, {"missing final line end"}},
        GoodFile{"a result file in UTF-16", fixtures::asUtf16(sample2()), english(), kSample2, "10", "5", true,
                 {"UTF-16"}},
        GoodFile{"a result file of the other form, LF", fixtures::withLfEndings(fixtures::sampleResultFile(
                                                           2, german(), "10", "2,5")),
                 english(), kSample2, "10", "2.5", true, {"LF line endings", "read with decimal comma"}}));

// A file that must be refused, with the full text of the error. The line number is part of that
// text, except for a file without terms, where no single line is at fault.
struct BadFile {
    const char* what;
    std::string bytes;
    std::string message;
};

void PrintTo(const BadFile& c, std::ostream* out) { *out << c.what; }

class ReadingABadFile : public ::testing::TestWithParam<BadFile> {};

// The error names the line; the tool's --assignment says the same.
TEST_P(ReadingABadFile, NamesTheLine)
{
    const BadFile& c = GetParam();
    const auto read = readSignalFile(c.bytes, english());
    ASSERT_FALSE(read);
    EXPECT_EQ(SignalFileReader::describe(read.error()), c.message);
    // The same bytes go through the assignment reader, whose error is already a text and needs no
    // describe(). Comparing both with one message keeps the two wordings from drifting apart.
    const auto assignment = Grading::readAssignment(c.bytes, english());
    ASSERT_FALSE(assignment);
    EXPECT_EQ(assignment.error(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadingABadFile,
    ::testing::Values(
        BadFile{"a term that does not read", "cos:2:4\ntan:1:2\n", "Line 2: \"tan\" is not a kind of term (cos, sin or dc)."},
        BadFile{"no terms", "# nothing\nsamples:4\n", "the file holds no terms."},
        BadFile{"a result file's fs", "Equation : 1\r\nsampling Frequency: abc\r\nNo of sample : 10\r\n\r\n\r\n",
                "Line 2: Sampling Frequency (Hz): \"abc\" is not a number."},
        BadFile{"a result file's N", "Equation : 1\r\nsampling Frequency: 5\r\nNo of sample : 2000\r\n\r\n\r\n",
                "Line 3: No of Sample: \"2000\" is outside 0 to 1001."},
        BadFile{"a result file's header cut short in its last line", "Equation : 1\r\nsampling Frequency: 5\r\nNo of",
                "Line 3: the line does not end in CR LF."},
        BadFile{"a header line missing, LF endings", "Equation : 1\nNo of sample : 10\n\n\n",
                "Line 2: this is not a result file: the line should start with \"sampling Frequency: \"."},
        BadFile{"an equation that does not read, LF endings",
                "Equation : 1 + 2COS(2πn/four)\nsampling Frequency: 5\nNo of sample : 10\n\n\n",
                "Line 1: Term 2 (\"2COS(2πn/four)\"): the period is not a number."},
        BadFile{"line ends of both kinds", "Equation : 1\r\nsampling Frequency: 5\nNo of sample : 10\r\n",
                "Line 2: the line does not end in CR LF."}));

// Every file that --check calls identical opens, with the terms, N and fs of its header.
TEST(SignalFileReader, TakesEveryFileTheGradingCallsIdentical)
{
    // The variants are this one file with its line endings, byte order mark or final line end
    // changed, one of them with all three at once. The German file is made separately and read
    // under English settings.
    const std::string good = sample2();
    Grading::Grader grader(Grading::Options{english(), std::nullopt, {}, std::nullopt}, 1);
    for (const std::string& bytes :
         {good, fixtures::withLfEndings(good), fixtures::withByteOrderMark(good), fixtures::withoutFinalLineEnd(good),
          fixtures::withByteOrderMark(fixtures::withoutFinalLineEnd(fixtures::withLfEndings(good))),
          fixtures::sampleResultFile(2, german())}) {
        // The grader's verdict is the premise of the test, so it is asserted first: a file it no
        // longer calls identical stops the test here and does not count against the reader.
        ASSERT_EQ(grader.grade(bytes).verdict, Grading::Verdict::identical);
        const auto read = readSignalFile(bytes, english());
        ASSERT_TRUE(read) << SignalFileReader::describe(read.error());
        EXPECT_EQ(read->file.terms, kSample2);
        // These are the values as numbers; the box texts of the same name in read->file are what
        // the cases further up compare.
        EXPECT_EQ(read->noOfSample, 10);
        EXPECT_EQ(read->samplingFrequency, 5.0);
    }
}

}  // namespace
