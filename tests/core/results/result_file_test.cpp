/*
 * Pins down the text of a result file and how it reaches the disk. The text tests hand terms or
 * hand-filled arrays to resultFileText and compare the bytes, CRLF included, so that a change in
 * spacing, rounding or empty lines shows. The TempDir tests call writeResultFile and then look at
 * what the directory holds, after a success and after a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/analysis_run.h"
#include "support/file_fixture.h"
#include "support/number_settings_fixture.h"
#include "results/result_file.h"

namespace {

namespace fs = std::filesystem;
using fixtures::english;

using fixtures::readBytes;
using fixtures::TempDir;

TEST(ResultFileText, FifteenLinesForOneCosine)
{
    const Terms::TermList terms{{2, kCos, 4}};
    // runAnalysis takes the number of samples before the sampling frequency; the header texts have
    // them the other way round.
    const auto run = Analysis::runAnalysis(terms, "4", "100", english());
    ASSERT_TRUE(run);
    const std::string text = ResultFile::resultFileText({"2COS(2πn/4)", "100", "4"}, run->noOfSample,
                                                        run->sampleArray, run->dftArray, english());
    EXPECT_EQ(text,
              "Equation : 2COS(2πn/4)\r\n"
              "sampling Frequency: 100\r\n"
              "No of sample : 4\r\n"
              "\r\n"
              "\r\n"
              "x[0] = 2.00\r\n"
              "x[1] = 2.00\r\n"
              "x[2] = 2.00\r\n"
              "x[3] = 2.00\r\n"
              "\r\n"
              "\r\n"
              "F[0] = 8.00\r\n"
              "F[1] = 0.00\r\n"
              "F[2] = 0.00\r\n"
              "F[3] = 0.00\r\n");
}

// The count argument 0 decides how many value lines follow, not the header's "4.6x", which is
// written as typed. Three header lines and four empty ones make the seven.
TEST(ResultFileText, NoSamplesGivesSevenLinesAndTypedHeaderTexts)
{
    const Sequence zeros{};
    EXPECT_EQ(ResultFile::resultFileText({"", "0", "4.6x"}, 0, zeros, zeros, english()),
              "Equation : \r\nsampling Frequency: 0\r\nNo of sample : 4.6x\r\n\r\n\r\n\r\n\r\n");
}

TEST(ResultFileText, IndexesAndGroupedValues)
{
    Sequence x{};
    x[10] = 1234.5;
    Sequence f{};
    // Rounds to zero at two decimals, and has to lose its minus sign there.
    f[10] = -0.004;
    const std::string text = ResultFile::resultFileText({"e", "1", "11"}, 11, x, f, english());
    EXPECT_NE(text.find("\r\nx[10] = 1,234.50\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nF[10] = 0.00\r\n"), std::string::npos);
    // The last 14 bytes are the final line with its CRLF, so nothing may follow it.
    EXPECT_EQ(text.substr(text.size() - 14), "F[10] = 0.00\r\n");
}

TEST_F(TempDir, WritesTheBytesAndReplacesAnEarlierFileWhole)
{
    // 5000 bytes first, then 7: a second write that did not replace the file whole would leave
    // some of the "a"s behind.
    const std::string longer(5000, 'a');
    auto first = ResultFile::writeResultFile(dir, longer);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->path, dir / " txtDFT.txt");
    ASSERT_TRUE(ResultFile::writeResultFile(dir, "short\r\n"));
    EXPECT_EQ(readBytes(dir / " txtDFT.txt"), "short\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);  // no temporary left
}

TEST_F(TempDir, FailureNamesThePathAndTheReason)
{
    const auto missing = ResultFile::writeResultFile(dir / "no-such-dir", "x");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().path, dir / "no-such-dir" / " txtDFT.txt");
    EXPECT_EQ(missing.error().reason, "No such file or directory");

    // A directory under the result file's own name blocks the write, which has to leave it in
    // place and no temporary file beside it. The wording of the reason is left open.
    fs::create_directory(dir / " txtDFT.txt");
    const auto taken = ResultFile::writeResultFile(dir, "x");
    ASSERT_FALSE(taken);
    EXPECT_FALSE(taken.error().reason.empty());
    EXPECT_TRUE(fs::is_directory(dir / " txtDFT.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

}  // namespace
