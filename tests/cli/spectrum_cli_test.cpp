// The tool's spectrum CSV with the transform's sums, the phase and a window's column.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "support/cli_fixture.h"

namespace {

using fixtures::CliTest;
using fixtures::runCli;

// The run without --window is the reference for everything after it: its result file is compared
// whole and its CSV row by row. The windows are thus checked as an addition to known output, and
// one figure, hann's first row, pins a window's own value.
TEST_F(CliTest, AWindowAddsItsColumnAndLeavesTheResultFileAsItWas)
{
    const auto plain = runCli({"--sample", "2", "--frequency", "--csv", "-", "--out", dir_.path(), "--locale", "de_DE"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // Taken before the loop, since the windowed runs are given the same --out directory.
    const std::string file = resultFile();
    EXPECT_EQ(plain.out.substr(0, plain.out.find("\r\n")), "k,f (Hz),F[k],Re,Im,phase (deg),dB");
    struct Case {
        const char* name;
        const char* column;
        const char* firstRow;  // Sample2's DC bin under the window: 10 + the cosine's spill
    };
    // The names mix lower case and a capital, while the column heading has one spelling whatever
    // was typed. In hann's row F[k] equals Re because Im is 0, and the dB cell is 0 because the DC
    // bin is its own reference: 20·log10(F[0] / F[0]). A nullptr leaves that window's values
    // unchecked.
    const Case cases[] = {{"hann", "Hann", "0,0,17.853103637695312,17.853103637695312,0,0,0,16.790872573852536\r\n"},
                          {"Hamming", "Hamming", nullptr},
                          {"blackman", "Blackman", nullptr}};
    for (const Case& c : cases) {
        const auto windowed = runCli({"--sample", "2", "--frequency", "--csv", "-", "--window", c.name, "--out",
                                      dir_.path(), "--locale", "de_DE"});
        ASSERT_EQ(windowed.status, 0) << windowed.err;
        EXPECT_EQ(resultFile(), file) << c.name;
        const std::string header = std::string("k,f (Hz),F[k],Re,Im,phase (deg),dB,") + c.column + "\r\n";
        // rfind with position 0 can match at the very start and nowhere else, so this is a "starts
        // with" test.
        EXPECT_EQ(windowed.out.rfind(header, 0), 0u) << windowed.out.substr(0, 80);
        // Each row is the plain row and one more cell.
        std::size_t at = plain.out.find("\r\n") + 2;
        // Both offsets now stand at the start of row 0; this one needs no search because the
        // header text already ends in its line break.
        std::size_t atWindowed = header.size();
        for (int k = 0; k < 10; ++k) {
            const std::size_t end = plain.out.find("\r\n", at);
            const std::string row = plain.out.substr(at, end - at);
            // The comma is part of the comparison. Without it a last cell of "0" would also match
            // a longer number such as "0.5", and a row without the added cell would pass.
            EXPECT_EQ(windowed.out.compare(atWindowed, row.size() + 1, row + ","), 0) << c.name << " row " << k;
            // The windowed rows are longer than the plain ones, so each text moves on by its own
            // line breaks.
            atWindowed = windowed.out.find("\r\n", atWindowed) + 2;
            at = end + 2;
        }
        if (c.firstRow != nullptr) {
            EXPECT_EQ(windowed.out.compare(header.size(), std::string(c.firstRow).size(), c.firstRow), 0);
        }
    }
}

// X[1] = Re + j·Im with Im the imaginary part (the sine sum negated): atan2(Im, Re) is the phase
// beside it, 20·log10(F[1] / F[0]) the level. Sample1's empty bins, the rounding of sums of its
// DC, have neither.
TEST_F(CliTest, TheSpectrumsRowsHoldXAsRePlusJImWithItsPhaseAndLevel)
{
    const auto sample2 = runCli({"--sample", "2", "--frequency", "--csv", "-", "--quiet", "--out", dir_.path()});
    ASSERT_EQ(sample2.status, 0) << sample2.err;
    const std::string& csv = sample2.out;
    // The leading line break ties the match to the start of a row. The cells agree with each
    // other: sqrt(1.0622² + 6.6315²) is 6.7160, the F[k] beside them.
    const std::string row1 = "\r\n1,0.5,6.716018380929311,1.0622282028198242,-6.631483554840088,";
    const std::size_t at1 = csv.find(row1);
    ASSERT_NE(at1, std::string::npos) << csv;
    // The phase and the level, read whatever the C library's locale.
    const std::size_t restAt = at1 + row1.size();
    const std::string rest = csv.substr(restAt, csv.find("\r\n", restAt) - restAt);
    double phase = 0.0;
    double level = 0.0;
    const auto [phaseEnd, phaseError] = std::from_chars(rest.data(), rest.data() + rest.size(), phase);
    // from_chars stops at the first character it cannot use, so the phase must end at the comma
    // and, below, the level at the end of the row: two cells and nothing after them.
    ASSERT_TRUE(phaseError == std::errc{} && *phaseEnd == ',') << rest;
    const auto [levelEnd, levelError] = std::from_chars(phaseEnd + 1, rest.data() + rest.size(), level);
    ASSERT_TRUE(levelError == std::errc{} && levelEnd == rest.data() + rest.size()) << rest;
    // Re is positive and Im negative, so the angle lies in the fourth quadrant, near -80.9
    // degrees; the sine sum without its negation would give +80.9.
    EXPECT_NEAR(phase, std::atan2(-6.631483554840088, 1.0622282028198242) * 180.0 / std::numbers::pi, 1e-9);
    EXPECT_NEAR(phase, -80.8997, 1e-4) << "as the readout shows it";
    // The ratio is about 0.376, which makes the level about -8.49 dB.
    EXPECT_NEAR(level, 20.0 * std::log10(6.716018380929311 / 17.853103637695312), 1e-9);

    const auto sample1 = runCli({"--sample", "1", "--frequency", "--csv", "-", "--quiet", "--out", dir_.path()});
    ASSERT_EQ(sample1.status, 0) << sample1.err;
    std::size_t at = sample1.out.find("\r\n0,0,80,80,0,0,0\r\n");
    ASSERT_NE(at, std::string::npos) << sample1.out.substr(0, 120);
    // at is on the line break before row 0; the + 2 steps over it, or the search would find that
    // same break again and the loop would start on the DC row.
    at = sample1.out.find("\r\n", at + 2) + 2;
    for (int k = 1; k < 20; ++k) {
        const std::size_t end = sample1.out.find("\r\n", at);
        const std::string row = sample1.out.substr(at, end - at);
        // Two closing commas mean that Im is followed by an empty phase cell and an empty dB cell.
        EXPECT_EQ(row.substr(row.size() - 2), ",,") << "no phase, no level: " << row;
        at = end + 2;
    }
}

TEST_F(CliTest, AWindowGoesWithTheSpectrumsCsvOnly)
{
    // One command for each way to misuse the option: the samples' CSV, no CSV at all, an unknown
    // name, the option given twice, and a mode that computes nothing to be windowed.
    const QStringList refused[] = {
        {"--sample", "2", "--time", "--csv", "-", "--window", "hann"},
        {"--sample", "2", "--frequency", "--window", "hann"},
        {"--sample", "2", "--frequency", "--csv", "-", "--window", "kaiser"},
        {"--sample", "2", "--frequency", "--csv", "-", "--window", "hann", "--window", "hamming"},
        {"--check", "file", "--window", "hann"},
    };
    // Taken by value because --out is appended to the list; the --check command stays as written.
    for (QStringList arguments : refused) {
        if (arguments.front() != QLatin1String("--check")) arguments << "--out" << dir_.path();
        const auto run = runCli(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_NE(run.err.find("--window"), std::string::npos) << run.err;
        EXPECT_FALSE(QFile::exists(resultPath())) << arguments.join(' ').toStdString();
    }
}

}  // namespace
