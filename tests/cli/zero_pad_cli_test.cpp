// The tool's zero-padded spectrum: the CSV of --zero-pad M --zero-pad-csv FILE against a straight
// double sum over the samples the tool lists, M = 1 against the spectrum's own CSV, the result file
// as it was, and the refusals that leave every file as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <complex>
#include <map>

#include "analysis/continuous_spectrum.h"
#include "support/cli_fixture.h"
#include "support/csv_fixture.h"
#include "support/reference_math.h"

namespace {

using fixtures::CliTest;
using fixtures::csvNumber;
using fixtures::csvRows;
using fixtures::runCli;

// Both helpers work on dir_, the directory that the commands of a test are also given as --out, so
// contents() sees whatever those runs left there.
class ZeroPadCli : public CliTest {
protected:
    // x[0..N-1] as the tool's own samples CSV gives them (full precision).
    Sequence samples(const QStringList& signal, int& n)
    {
        const auto run = runCli(signal + QStringList{"--time", "--csv", "-", "--out", dir_.path(), "--locale", "C"});
        // EXPECT and not ASSERT: a fatal gtest assertion returns without a value, which a function
        // returning a Sequence cannot do.
        EXPECT_EQ(run.status, 0) << run.err;
        const auto rows = csvRows(run.out);
        Sequence x{};
        // The first row is the header, so 65 rows mean n = 64, and sample i is in row i + 1. The
        // entries of x from n on keep the zeros of its initialisation.
        n = static_cast<int>(rows.size()) - 1;
        for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = csvNumber(rows[i + 1][2]);
        return x;
    }

    // Every file of the test's directory with its bytes.
    std::map<QString, QByteArray> contents() const
    {
        // A map is ordered by file name, so two snapshots compare equal whatever order the
        // directory was listed in.
        std::map<QString, QByteArray> all;
        for (const QFileInfo& entry : QDir(dir_.path()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
            QFile file(entry.filePath());
            // A file that cannot be opened still gets an entry, so its appearance or loss shows in
            // a comparison.
            all[entry.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
        }
        return all;
    }
};

TEST_F(ZeroPadCli, CsvIsTheStraightDoubleSumOfTheSamples)
{
    // fs is 0 where the command does not set a sampling frequency; the test then derives it from
    // the CSV.
    struct Case {
        QStringList signal;
        int m;
        double fs;
    };
    // The lengths M·N run from 5 (one sample, five-fold) over 3·64 = 192 to 64·1001 = 64064, the
    // largest fold with the longest signal. The one-sample case has a spectrum of constant
    // magnitude, as there is nothing to interfere with.
    const Case cases[] = {
        {{"--sample", "2"}, 4, 0.0},
        {{"--term", "cos:2:4", "--term", "dc:1", "--samples", "64", "--fs", "8"}, 3, 8.0},
        {{"--sample", "4", "--samples", "1001"}, 64, 0.0},
        {{"--term", "sin:1.5:3", "--samples", "1", "--fs", "2"}, 5, 2.0},
    };
    for (const Case& c : cases) {
        int n = 0;
        const Sequence x = samples(c.signal, n);
        const QString file = path(QStringLiteral("padded.csv"));
        const auto run = runCli(c.signal + QStringList{"--frequency", "--zero-pad", QString::number(c.m),
                                                       "--zero-pad-csv", file, "--out", dir_.path(), "--quiet"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        const auto rows = csvRows(fixtures::readBytes(file.toStdString()));
        // The padded transform has M·N bins, and the file one row for each of them below the
        // header.
        const long length = static_cast<long>(c.m) * n;
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(length + 1)) << c.signal.join(' ').toStdString();
        ASSERT_EQ(rows[0], (std::vector<std::string>{"k", "f (Hz)", "|X|", "Re", "Im", "phase (deg)"}));
        const double bound = ContinuousSpectrum::roundingBound(x, n);
        // Row M + 1 holds bin j = M, where k is exactly 1 and f is fs / N, so f times N gives back
        // fs. With M = 4 that is rows[5].
        const double fs = c.fs > 0 ? c.fs : csvNumber(rows[static_cast<std::size_t>(c.m) + 1][1]) * n;
        // The double sum costs N terms for each row checked, so long files are sampled: 64064 /
        // 400 gives every 160th row, 401 in all. For a length below 400 the division gives 0 and
        // the max keeps the step at 1, without which the loop would never end.
        const long every = std::max(1L, length / 400);
        for (long j = 0; j < length; j += every) {
            const auto& row = rows[static_cast<std::size_t>(j) + 1];
            // The frequency is passed as the whole numbers j and length, so no rounded quotient
            // enters the call.
            const std::complex<double> expected = Reference::dtftAtTurn(x, n, j, length);
            const std::string where = c.signal.join(' ').toStdString() + ", row " + std::to_string(j);
            // k counts in bins of the unpadded spectrum, so it is fractional between them: row j =
            // 3 of a four-fold padding reads 0.75.
            EXPECT_DOUBLE_EQ(csvNumber(row[0]), static_cast<double>(j) / c.m) << where;
            EXPECT_NEAR(csvNumber(row[1]), j * fs / length, 1e-12 * fs) << where;
            // The tolerances grow with a bound computed from the same samples, since the error of
            // a long sum depends on its terms; a fixed figure would not suit both 1 and 1001
            // samples.
            EXPECT_NEAR(csvNumber(row[2]), std::abs(expected), 2.0 * bound) << where;
            EXPECT_NEAR(csvNumber(row[3]), expected.real(), 3.0 * bound) << where;
            EXPECT_NEAR(csvNumber(row[4]), expected.imag(), 3.0 * bound) << where;
            // Where the magnitude is no larger than the rounding, the angle is noise, so the phase
            // cell is left unchecked there.
            if (std::abs(expected) > 3.0 * bound) {
                ASSERT_FALSE(row[5].empty()) << where;
                const double phase = std::arg(expected) * 180.0 / 3.141592653589793;
                // Angles next to the cut at ±180 degrees may come out on opposite sides of it. A
                // difference of 359.9999998 becomes -0.0000002 here and passes, as it should.
                const double turn = std::remainder(csvNumber(row[5]) - phase, 360.0);
                EXPECT_NEAR(turn, 0.0, 1e-6) << where;
            }
        }
    }
}

TEST_F(ZeroPadCli, OneFoldIsTheSpectrumsOwnMagnitudesToWithinItsFloatRounding)
{
    const QStringList signal{"--sample", "3", "--out", dir_.path(), "--locale", "C"};
    const auto spectrum = runCli(signal + QStringList{"--frequency", "--csv", "-"});
    const auto padded = runCli(signal + QStringList{"--frequency", "--zero-pad", "1", "--zero-pad-csv", "-"});
    ASSERT_EQ(spectrum.status, 0) << spectrum.err;
    ASSERT_EQ(padded.status, 0) << padded.err;
    const auto own = csvRows(spectrum.out);
    const auto rows = csvRows(padded.out);
    // Must hold before the loops, which index both tables with the same row number.
    ASSERT_EQ(rows.size(), own.size());
    const int n = static_cast<int>(own.size()) - 1;
    // The allowance is taken from the largest magnitude and not from the bin's own, because
    // rounding in the sums follows the size of their terms: a nearly empty bin can carry an error
    // far above its own value. For N = 10 the factor 4·N·2^-24 is about 2.4e-6 of the peak.
    double peak = 0.0;
    for (int k = 1; k <= n; ++k) peak = std::max(peak, csvNumber(own[k][2]));
    // k is the row number with the header as row 0, so the bin is k - 1, as the message says.
    for (int k = 1; k <= n; ++k) {
        EXPECT_EQ(rows[k][0], own[k][0]);
        EXPECT_EQ(rows[k][1], own[k][1]);  // f (Hz): the same number, the same text
        EXPECT_NEAR(csvNumber(rows[k][2]), csvNumber(own[k][2]), 4.0 * n * 0x1p-24 * peak) << "bin " << k - 1;
    }
}

TEST_F(ZeroPadCli, LeavesTheResultFileAndTheListingAsTheyWere)
{
    const QStringList signal{"--sample", "2", "--frequency", "--out", dir_.path(), "--locale", "de_DE"};
    // Without --csv standard output carries the listing, which the padded run below must reproduce
    // byte for byte.
    const auto plain = runCli(signal);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::string file = resultFile();
    const auto padded = runCli(signal + QStringList{"--zero-pad", "8", "--zero-pad-csv", path("z.csv")});
    ASSERT_EQ(padded.status, 0) << padded.err;
    EXPECT_EQ(resultFile(), file);
    EXPECT_EQ(padded.out, plain.out);
    // A decimal point in the CSV whatever the regional settings.
    const auto rows = csvRows(fixtures::readBytes(path("z.csv").toStdString()));
    // Row 4 is j = 3, and 3 / 8 = 0.375. A decimal comma would also have split the number into two
    // cells.
    EXPECT_EQ(rows[4][0], "0.375");
    // To standard output the CSV takes the listing's place; beside the spectrum's CSV in a file.
    const auto toOut = runCli(signal + QStringList{"--zero-pad", "8", "--zero-pad-csv", "-", "--csv", path("s.csv")});
    ASSERT_EQ(toOut.status, 0) << toOut.err;
    // Equality with the file's bytes shows that no line of the listing is mixed into the CSV.
    EXPECT_EQ(toOut.out, fixtures::readBytes(path("z.csv").toStdString()));
    EXPECT_EQ(resultFile(), file);
    EXPECT_TRUE(QFile::exists(path("s.csv")));
}

TEST_F(ZeroPadCli, RefusesWhatCannotBePaddedAndWritesNothing)
{
    // A result file is planted first, so that a refused command which overwrites it is caught as
    // well as one that adds a file.
    fixtures::writeBytes(resultPath().toStdString(), "earlier\r\n");
    const QString csv = path("z.csv");
    // The directory "none" is never created, so opening this path fails with the system's own
    // reason.
    const QString missing = path("none/z.csv");
    struct Case {
        QStringList arguments;
        std::string says;  // the one line on standard error after "karvex-fourier-cli: "
    };
    // The first group is refused by form as much as by range: 4e1 would be 40, within 1 to 64, yet
    // it is not written as a whole number, and the twenty nines exceed 64 bits. Then come half of
    // the pair, the wrong mode, a repeated option, two CSVs for one standard output, a path that
    // cannot be opened, and the result file itself as the target.
    const Case cases[] = {
        {{"--frequency", "--zero-pad", "0", "--zero-pad-csv", csv}, "--zero-pad \"0\": give a whole number from 1 to 64."},
        {{"--frequency", "--zero-pad", "65", "--zero-pad-csv", csv}, "--zero-pad \"65\": give a whole number from 1 to 64."},
        {{"--frequency", "--zero-pad", "2.5", "--zero-pad-csv", csv}, "--zero-pad \"2.5\": give a whole number from 1 to 64."},
        {{"--frequency", "--zero-pad", "-2", "--zero-pad-csv", csv}, "--zero-pad \"-2\": give a whole number from 1 to 64."},
        {{"--frequency", "--zero-pad", "4e1", "--zero-pad-csv", csv}, "--zero-pad \"4e1\": give a whole number from 1 to 64."},
        {{"--frequency", "--zero-pad", "", "--zero-pad-csv", csv}, "--zero-pad \"\": give a whole number from 1 to 64."},
        {{"--frequency", "--zero-pad", "99999999999999999999", "--zero-pad-csv", csv},
         "--zero-pad \"99999999999999999999\": give a whole number from 1 to 64."},
        {{"--frequency", "--zero-pad", "4"}, "--zero-pad M and --zero-pad-csv FILE go together: give both."},
        {{"--frequency", "--zero-pad-csv", csv}, "--zero-pad M and --zero-pad-csv FILE go together: give both."},
        {{"--time", "--zero-pad", "4", "--zero-pad-csv", csv},
         "--zero-pad goes with --frequency: only the spectrum can be zero-padded."},
        {{"--time", "--zero-pad-csv", csv}, "--zero-pad-csv goes with --frequency: only the spectrum can be zero-padded."},
        {{"--frequency", "--zero-pad", "4", "--zero-pad", "4", "--zero-pad-csv", csv}, "--zero-pad is given more than once."},
        {{"--frequency", "--zero-pad", "4", "--zero-pad-csv", "-", "--csv", "-"},
         "--zero-pad-csv \"-\": standard output already takes --csv \"-\"."},
        {{"--frequency", "--zero-pad", "4", "--zero-pad-csv", missing},
         "--zero-pad-csv \"" + missing.toStdString() + "\": cannot write \"" + missing.toStdString() +
             "\": No such file or directory."},
        {{"--frequency", "--zero-pad", "4", "--zero-pad-csv", resultPath()},
         "--zero-pad-csv \"" + resultPath().toStdString() + "\": cannot write \"" + resultPath().toStdString() +
             "\": it is the same file as " + dir_.path().toStdString() + "/ txtDFT.txt."},
    };
    // Taken once, after the planted file; every refusal must leave exactly this, so anything
    // written by one case is noticed at once.
    const auto before = contents();
    for (const Case& c : cases) {
        const auto run = runCli(QStringList{"--sample", "2", "--out", dir_.path()} + c.arguments);
        EXPECT_EQ(run.status, 2) << c.says;
        // The whole of standard error is compared, so a second message or a usage text would fail
        // the case.
        EXPECT_EQ(run.err, "karvex-fourier-cli: " + c.says + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(contents(), before) << c.says;
    }
    const auto check = runCli({"--check", resultPath(), "--zero-pad", "4"});
    EXPECT_EQ(check.status, 2);
    // --zero-pad-csv is missing here too, but the clash with --check is what gets reported.
    EXPECT_EQ(check.err, "karvex-fourier-cli: --zero-pad cannot go with --check.\n");
}

TEST_F(ZeroPadCli, HelpNamesTheOptions)
{
    const auto help = runCli({"--help"});
    // The brackets enclose both options together, matching the rule that one is refused without
    // the other.
    EXPECT_NE(help.out.find("[--zero-pad M --zero-pad-csv FILE|-]"), std::string::npos) << help.out;
    // The two leading blanks and the <M> pick out the option's own entry; the usage line writes a
    // bare M.
    EXPECT_NE(help.out.find("  --zero-pad <M> "), std::string::npos);
    EXPECT_NE(help.out.find("  --zero-pad-csv <FILE> "), std::string::npos);
}

}  // namespace
