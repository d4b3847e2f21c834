// The tool's spectrum CSV with the transform's sums, the phase and a window's column.
#include <gtest/gtest.h>

#include "support/cli_fixture.h"

namespace {

using fixtures::CliTest;
using fixtures::runCli;

TEST_F(CliTest, AWindowAddsItsColumnAndLeavesTheResultFileAsItWas)
{
    const auto plain = runCli({"--sample", "2", "--frequency", "--csv", "-", "--out", dir_.path(), "--locale", "de_DE"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::string file = resultFile();
    EXPECT_EQ(plain.out.substr(0, plain.out.find("\r\n")), "k,f (Hz),F[k],Re,Im,phase (deg)");

    struct Case {
        const char* name;
        const char* column;
        const char* firstRow;  // Sample2's DC bin under the window: 10 + the cosine's spill
    };
    const Case cases[] = {{"hann", "Hann", "0,0,17.853103637695312,17.853103637695312,0,0,16.790872573852536\r\n"},
                          {"Hamming", "Hamming", nullptr},
                          {"blackman", "Blackman", nullptr}};
    for (const Case& c : cases) {
        const auto windowed = runCli({"--sample", "2", "--frequency", "--csv", "-", "--window", c.name, "--out",
                                      dir_.path(), "--locale", "de_DE"});
        ASSERT_EQ(windowed.status, 0) << windowed.err;
        EXPECT_EQ(resultFile(), file) << c.name;
        const std::string header = std::string("k,f (Hz),F[k],Re,Im,phase (deg),") + c.column + "\r\n";
        EXPECT_EQ(windowed.out.rfind(header, 0), 0u) << windowed.out.substr(0, 80);
        // Each row is the plain row and one more cell.
        std::size_t at = plain.out.find("\r\n") + 2;
        std::size_t atWindowed = header.size();
        for (int k = 0; k < 10; ++k) {
            const std::size_t end = plain.out.find("\r\n", at);
            const std::string row = plain.out.substr(at, end - at);
            EXPECT_EQ(windowed.out.compare(atWindowed, row.size() + 1, row + ","), 0) << c.name << " row " << k;
            atWindowed = windowed.out.find("\r\n", atWindowed) + 2;
            at = end + 2;
        }
        if (c.firstRow != nullptr) {
            EXPECT_EQ(windowed.out.compare(header.size(), std::string(c.firstRow).size(), c.firstRow), 0);
        }
    }
}

TEST_F(CliTest, AWindowGoesWithTheSpectrumsCsvOnly)
{
    const QStringList refused[] = {
        {"--sample", "2", "--time", "--csv", "-", "--window", "hann"},
        {"--sample", "2", "--frequency", "--window", "hann"},
        {"--sample", "2", "--frequency", "--csv", "-", "--window", "kaiser"},
        {"--sample", "2", "--frequency", "--csv", "-", "--window", "hann", "--window", "hamming"},
        {"--check", "file", "--window", "hann"},
    };
    for (QStringList arguments : refused) {
        if (arguments.front() != QLatin1String("--check")) arguments << "--out" << dir_.path();
        const auto run = runCli(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_NE(run.err.find("--window"), std::string::npos) << run.err;
        EXPECT_FALSE(QFile::exists(resultPath())) << arguments.join(' ').toStdString();
    }
}

}  // namespace
