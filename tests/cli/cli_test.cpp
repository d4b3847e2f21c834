/*
 * Checks the command's main uses end to end: refused arguments, help and version, terms from
 * options and files, the listing, the value table, checking a single file and the regional
 * settings. The tests pass arguments through a helper and compare the exit status, the two streams
 * and the files written to the test's directory. Where a listing or table is expected, it is
 * computed by calling the analysis and printing code directly, so the command is held against the
 * same functions it should be showing. The last test starts the built program, since it depends on
 * environment variables.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <ostream>

#include "analysis/analysis_run.h"
#include "support/sample_fixture.h"
#include "support/number_settings_fixture.h"
#include "support/cli_fixture.h"
#include "results/print_out.h"
#include "results/spectrum_columns.h"
#include "results/value_table.h"
#include "project_info.h"
#include "signal/samples.h"

namespace {

using fixtures::CliTest;
using fixtures::readBytes;
using fixtures::runCli;
using fixtures::writeBytes;

// Gives the path in the file system's own bytes, for opening files and for building the messages
// expected.
std::string local(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Sample 2's run in the tool's own words: its listing, and its sequences for the value tables.
Analysis::AnalysisResult sample2Run()
{
    // Runs the analysis without the command line, with the sample's own N and fs, so a mistake in
    // handling options cannot slip into the expected values.
    const auto sample = fixtures::loadedSample(2);
    auto run = Analysis::runAnalysis(sample.terms, sample.noOfSample,
                                     sample.samplingFrequency, NumberText::englishUnitedStates());
    EXPECT_TRUE(run);
    return run.value();
}

// One refused command line. The description also names the test and must stay unique once other
// characters become underscores.
struct RefusedCase {
    const char* what;
    QStringList arguments;  // {dir} stands for the test's directory
    const char* named;      // what the one line on standard error must name
};

// googletest finds this overload through the parameter's type and shows the description in place
// of a dump of the struct's bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.what; }

class RefusedArguments : public CliTest, public ::testing::WithParamInterface<RefusedCase> {};

// Every case runs in the same prepared directory: an earlier result file, good and bad terms
// files, and a blocked output folder. A refusal must print one line, return 2 and leave all of
// that as it was.
TEST_P(RefusedArguments, SayWhyInOneLineExitTwoAndLeaveTheFilesAlone)
{
    const RefusedCase& c = GetParam();
    const std::string earlier = "earlier run\r\n";
    writeBytes(local(resultPath()), earlier);
    writeBytes(local(path("terms.txt")), "cos:2:4\nsin:1:oops\n");
    // A thousand valid terms, just under the limit of 1001. In the case that uses them with sample
    // 1, the refusal names dc:2, the first option too many, and not dc:3.
    writeBytes(local(path("many.txt")), [] {
        std::string text;
        for (int i = 0; i < 1000; ++i) text += "dc:1\n";
        return text;
    }());
    // A folder with something in it stands where the result file would go, so the file can neither
    // be written nor moved into its place.
    QDir(dir_.path()).mkpath(QStringLiteral("blocked/ txtDFT.txt/inside"));
    // Terms files the window refuses too, kept apart from the files counted below.
    QDir(dir_.path()).mkpath(QStringLiteral("files"));
    writeBytes(local(path("files/large-n.terms")), "cos:2:4\nsamples:5000\n");
    writeBytes(local(path("files/bad-fs.terms")), "cos:2:4\nfs:abc\n");
    writeBytes(local(path("files/empty.terms")), "");
    // A byte order mark, a comment and an N but not one term. It is refused even when the sample
    // on the same command line supplies terms.
    writeBytes(local(path("files/no-terms.terms")), "\xEF\xBB\xBF# N only\nsamples:8\n");

    QStringList arguments;
    for (const QString& a : c.arguments) arguments << QString(a).replace(QLatin1String("{dir}"), dir_.path());
    // Without this, a run that wrongly succeeded would write outside the test's directory. The
    // value is prepended first and the option after it, which leaves "--out" in front of its
    // value. Cases that test --out keep their own.
    if (!arguments.contains(QLatin1String("--out"))) arguments.prepend(dir_.path()), arguments.prepend("--out");

    const auto outcome = runCli(arguments);
    EXPECT_EQ(outcome.status, 2) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("karvex-fourier-cli: ", 0), 0u) << outcome.err;
    // Together with the check that the last character is a line feed, this means exactly one
    // complete line.
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_EQ(outcome.err.back(), '\n');
    EXPECT_NE(outcome.err.find(c.named), std::string::npos) << outcome.err;
    EXPECT_EQ(readBytes(local(resultPath())), earlier);
    // The three are the result file, terms.txt and many.txt. The other inputs lie in the folder
    // "files" and are not counted, so a fourth would be a leftover.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 3) << "a file was left behind";
    EXPECT_TRUE(QDir(path(QStringLiteral("blocked/ txtDFT.txt/inside"))).exists());
    // The blocking folder is still the only entry, so no half-written file was left beside it.
    EXPECT_EQ(QDir(path(QStringLiteral("blocked"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
}

const QStringList kTerm = {"--term", "cos:2:4", "--samples", "4", "--fs", "5", "--time"};

// A valid command but for the number of terms: called with 1002, it is one over the limit.
QStringList manyTerms(int count)
{
    QStringList arguments = {"--samples", "4", "--fs", "5", "--time"};
    for (int i = 0; i < count; ++i) arguments << "--term" << "dc:1";
    return arguments;
}

// The limits are tested just outside their range: 1002 samples, -1 samples, 1002 terms.
// "--samples=-1" is written with an equals sign so that -1 is not taken for an option. Two terms
// of 1e308 are each valid, but their sum of 2e308 exceeds the largest double, about 1.8e308, so
// the message blames "the terms" and no single one. N and fs must come from somewhere: a sample
// brings both, while --term alone needs the two options.
INSTANTIATE_TEST_SUITE_P(
    EveryClass, RefusedArguments,
    ::testing::Values(
        RefusedCase{"an unknown option", {"--sample", "1", "--time", "--bogus"}, "'bogus'"},
        RefusedCase{"a missing value", {"--sample", "1", "--time", "--term"}, "'--term'"},
        RefusedCase{"a stray argument", {"--sample", "1", "--time", "stray"}, "'stray'"},
        RefusedCase{"a bad number of samples", {"--sample", "1", "--time", "--samples", "ten"}, "--samples \"ten\""},
        RefusedCase{"a bad sampling frequency", {"--sample", "1", "--time", "--fs", "5Hz"}, "--fs \"5Hz\""},
        RefusedCase{"a bad magnitude", {"--term", "cos:two:4", "--samples", "4", "--fs", "5", "--time"},
                    "--term \"cos:two:4\""},
        RefusedCase{"a sample that is not there", {"--sample", "5", "--time"}, "--sample \"5\""},
        RefusedCase{"an unknown kind of term", {"--term", "tan:1:2", "--samples", "4", "--fs", "5", "--time"},
                    "--term \"tan:1:2\""},
        RefusedCase{"a cosine without a period", {"--term", "cos:2", "--samples", "4", "--fs", "5", "--time"},
                    "--term \"cos:2\""},
        RefusedCase{"a sine without a period", {"--term", "sin:2", "--samples", "4", "--fs", "5", "--time"},
                    "--term \"sin:2\""},
        RefusedCase{"N above 1001", {"--sample", "3", "--time", "--samples", "1002"}, "--samples \"1002\""},
        RefusedCase{"N below 0", {"--sample", "3", "--time", "--samples=-1"}, "--samples \"-1\""},
        RefusedCase{"fs = 0 with a cosine", {"--term", "cos:2:4", "--samples", "4", "--fs", "0", "--time"},
                    "--fs \"0\""},
        RefusedCase{"a period of 0", {"--term", "dc:1", "--term", "sin:2:0", "--samples", "4", "--fs", "5", "--time"},
                    "--term \"sin:2:0\""},
        RefusedCase{"sums beyond the range", {"--term", "dc:1e308", "--term", "dc:1e308", "--samples", "4", "--fs",
                                              "5", "--time"},
                    "the terms"},
        RefusedCase{"more than 1001 terms", manyTerms(1002), "--term \"dc:1\""},
        RefusedCase{"more than 1001 terms with a file", {"--sample", "1", "--terms-file", "{dir}/many.txt", "--term",
                                                         "dc:2", "--term", "dc:3", "--time"},
                    "--term \"dc:2\""},
        RefusedCase{"a terms file that is not there", {"--terms-file", "{dir}/none.txt", "--samples", "4", "--fs", "5",
                                                       "--time"},
                    "--terms-file \""},
        RefusedCase{"a directory as the terms file", {"--terms-file", "{dir}", "--samples", "4", "--fs", "5",
                                                      "--time"},
                    "--terms-file \""},
        RefusedCase{"a bad line in a terms file", {"--terms-file", "{dir}/terms.txt", "--samples", "4", "--fs", "5",
                                                   "--time"},
                    "Line 2"},
        RefusedCase{"an output directory that is not there", {"--sample", "1", "--time", "--out", "{dir}/none"},
                    "--out \""},
        RefusedCase{"an output directory that cannot take the file", {"--sample", "1", "--time", "--out",
                                                                       "{dir}/blocked"},
                    "--out \""},
        RefusedCase{"a value table in a directory that is not there", {"--sample", "1", "--time", "--csv",
                                                                         "{dir}/none/x.csv"},
                    "--csv \""},
        RefusedCase{"both listings", {"--sample", "1", "--time", "--frequency"}, "--time and --frequency"},
        RefusedCase{"no listing", {"--sample", "1"}, "--time or --frequency"},
        RefusedCase{"no N", {"--term", "dc:1", "--fs", "5", "--time"}, "--samples"},
        RefusedCase{"no fs", {"--term", "dc:1", "--samples", "4", "--time"}, "--fs"},
        RefusedCase{"N twice", {"--sample", "1", "--time", "--samples", "4", "--samples", "5"}, "--samples"},
        RefusedCase{"an unknown locale", {"--sample", "1", "--time", "--locale", "xx_nowhere"},
                    "--locale \"xx_nowhere\""},
        RefusedCase{"a check with terms", {"--check", "{dir}/ txtDFT.txt", "--term", "dc:1"}, "--term"},
        RefusedCase{"a check with a value table", {"--check", "{dir}/ txtDFT.txt", "--csv", "{dir}/x.csv"},
                    "cannot go with --check."},
        RefusedCase{"a check with N", {"--check", "{dir}/ txtDFT.txt", "--samples", "4"},
                    "--samples cannot go with --check."},
        RefusedCase{"a check with a listing", {"--check", "{dir}/ txtDFT.txt", "--time"},
                    "--time cannot go with --check."},
        RefusedCase{"N above 1001 in a terms file", {"--terms-file", "{dir}/files/large-n.terms", "--fs", "5", "--time"},
                    "large-n.terms\": Line 2: No of Sample: \"5000\" is outside 0 to 1001."},
        RefusedCase{"fs not a number in a terms file", {"--terms-file", "{dir}/files/bad-fs.terms", "--samples", "4",
                                                        "--time"},
                    "bad-fs.terms\": Line 2: Sampling Frequency (Hz): \"abc\" is not a number."},
        RefusedCase{"an empty terms file", {"--terms-file", "{dir}/files/empty.terms", "--samples", "4", "--fs", "5",
                                            "--time"},
                    "empty.terms\": the file holds no terms."},
        RefusedCase{"a terms file without terms", {"--sample", "1", "--terms-file", "{dir}/files/no-terms.terms",
                                                   "--time"},
                    "no-terms.terms\": the file holds no terms."}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) {
        std::string name;
        // Only letters, digits and underscores are allowed in the name, so "N above 1001" becomes
        // N_above_1001. The cast keeps isalnum defined for characters with a negative value.
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST_F(CliTest, HelpAndVersion)
{
    const auto help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: karvex-fourier-cli [--sample 1..4]", 0), 0u) << help.out;
    // The last entry is not an option but part of an example, so the help must keep that command
    // line as well.
    for (const char* option : {"--term", "--terms-file", "--samples", "--fs", "--time", "--frequency", "--out",
                               "--csv", "--quiet", "--locale", "--check", "--version", "--report", "--assignment",
                               "--tolerance", "--roster", "--assignments", "--differences", "--make-assignments",
                               "--seed", "karvex-fourier-cli --check ../inbox/class-3b --roster roster.csv --assignments"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const auto version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("karvex-fourier-cli ") + ProjectInfo::kVersion + "\n");
    // Joined, the two are empty only if neither call wrote to standard error.
    EXPECT_EQ(help.err + version.err, "");
}

TEST_F(CliTest, TermsFollowTheSampleInTheOrderGivenAndTheLastNAndFsCount)
{
    // Mixes a comment, a blank line and both kinds of line ending, which must all be accepted in a
    // terms file.
    writeBytes(local(path("more.txt")), "# two more\n\ncos:3:2\r\nsamples:12\n");
    // The terms come from four places in turn: the sample, an option, the file and another option.
    // The equation has to list them in that order.
    const auto outcome = runCli({"--sample", "2", "--term", "dc:5", "--terms-file", path("more.txt"), "--term",
                                 "SIN:1:3", "--fs", " 4 ", "--frequency", "--quiet", "--out", dir_.path()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    const std::string file = resultFile();
    // Cuts the file at its first blank line, leaving the three header lines. N is 12 because the
    // file's samples: line overrides the sample's 10, and fs keeps the spaces typed around the 4,
    // hence the two blanks before it.
    EXPECT_EQ(file.substr(0, file.find("\r\n\r\n")),
              "Equation : 1 + 2COS(2πn/4) + 1SIN(2πn/8) + 5 + 3COS(2πn/2) + 1SIN(2πn/3)\r\n"
              "sampling Frequency:  4 \r\n"
              "No of sample : 12");
}

// The tool reads a terms file as the window does: a byte order mark, comments after terms, any case
// in ASCII (under Turkish character classes too), its samples: and fs: lines as the run's N and fs
// when no option gives them, and the other decimal form, which it then names; a result file as
// --check reads one, with what was noted.
TEST_F(CliTest, ATermsFileGivesTermsNAndFs)
{
    const fixtures::TurkishCharacterClasses turkishClasses;
    struct Case {
        std::string bytes;
        QStringList more;  // after --terms-file FILE
        // Empty when the file needs no remark; standard error must then be empty too.
        std::string note;  // on standard error, after the file's name
        std::string header;
    };
    // The first file has a byte order mark, capitals and comments after values. The second is
    // written with decimal commas and read under en_US, so 2,5 and 7,5 must come out as 2.5 and
    // 7.5. The third is a result file with three header lines, whose terms, N and fs are used and
    // whose equation gains the extra dc:3 at its end.
    const Case cases[] = {
        {"\xEF\xBB\xBFSIN:1:4 # the tone\r\nDC:2\nsamples: 8 # N\nFS:10\n", {"--term", "Sin:1:2"}, "",
         "Equation : 1SIN(2πn/4) + 2 + 1SIN(2πn/2)\r\nsampling Frequency: 10\r\nNo of sample : 8"},
        {"cos:2,5:4\nsamples:10\nfs:7,5\n", {"--locale", "en_US"}, "read with decimal comma",
         "Equation : 2.5COS(2πn/4)\r\nsampling Frequency: 7.5\r\nNo of sample : 10"},
        {"Equation : 2COS(2πn/4) + 1\nsampling Frequency: 5\nNo of sample : 4\n\n\n", {"--term", "dc:3"},
         "LF line endings", "Equation : 2COS(2πn/4) + 1 + 3\r\nsampling Frequency: 5\r\nNo of sample : 4"},
    };
    for (const Case& c : cases) {
        writeBytes(local(path("own.terms")), c.bytes);
        // The case's own options come last, so an added --term follows the terms of the file.
        const auto outcome =
            runCli(QStringList{"--terms-file", path("own.terms"), "--time", "--quiet", "--out", dir_.path()} + c.more);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, c.note.empty() ? std::string()
                                              : "karvex-fourier-cli: --terms-file \"" +
                                                    path("own.terms").toStdString() + "\": " + c.note + ".\n");
        const std::string file = resultFile();
        EXPECT_EQ(file.substr(0, file.find("\r\n\r\n")), c.header);
    }
}

// The listing is compared whole with what the printing code gives for the same sequences, plus one
// line feed that the command adds.
TEST_F(CliTest, ListsTheSequenceOnStandardOutputUnlessQuiet)
{
    const Analysis::AnalysisResult run = sample2Run();
    const auto settings = NumberText::englishUnitedStates();
    for (const bool time : {true, false}) {
        // Locale C fixes the decimal point, which the expected text also uses, so the machine's
        // settings do not matter.
        const auto outcome = runCli({"--sample", "2", time ? "--time" : "--frequency", "--out", dir_.path(),
                                     "--locale", "C"});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, printOut::printResponse(run.sampleArray, run.dftArray, 10, time ? Domain::time : Domain::frequency, settings) +
                                   "\n");
    }
    const auto quiet = runCli({"--sample", "2", "--time", "--quiet", "--out", dir_.path()});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "");
    // Quiet silences the listing only; the result file is written all the same.
    EXPECT_EQ(resultFile().rfind("Equation : 1 + 2COS(2πn/4) + 1SIN(2πn/8)\r\n", 0), 0u);
}

TEST_F(CliTest, WritesTheValueTableToAFileOrToStandardOutput)
{
    const Analysis::AnalysisResult run = sample2Run();
    // The 10 and 5 are sample 2's N and fs. The expected table is built without regard to a
    // locale.
    const std::string x = ValueTable::csvText(ValueTable::Domain::time, run.sampleArray, 10, 5);
    // The frequency table has further columns, derived from the transform and the unrounded run's
    // sums, which the time table lacks.
    const std::string f = ValueTable::csvText(ValueTable::Domain::frequency, run.dftArray, 10, 5,
                                              SpectrumColumns::columns({10, run.dftArray, run.sums}));

    // The command runs under de_DE, yet must give the same bytes as the table above: the CSV does
    // not follow the regional settings.
    const auto toOut = runCli({"--sample", "2", "--frequency", "--csv", "-", "--out", dir_.path(), "--locale", "de_DE"});
    ASSERT_EQ(toOut.status, 0) << toOut.err;
    EXPECT_EQ(toOut.out, f) << "the table alone, without the listing";
    // One heading and ten values.
    EXPECT_EQ(std::count(f.begin(), f.end(), '\n'), 11);

    const auto toFile = runCli({"--sample", "2", "--time", "--csv", path("x.csv"), "--out", dir_.path()});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(readBytes(local(path("x.csv"))), x);
    // A table sent to a file leaves standard output free, so the listing still appears there.
    EXPECT_NE(toFile.out.find(" x[n] = { "), std::string::npos);
}

TEST_F(CliTest, CheckTellsIdenticalAChangedLineAndAnUnreadableFile)
{
    // Writes the correct file that the rest of this test edits step by step; without it the later
    // checks have nothing to read.
    ASSERT_EQ(runCli({"--sample", "2", "--time", "--quiet", "--out", dir_.path()}).status, 0);
    const auto identical = runCli({"--check", resultPath()});
    EXPECT_EQ(identical.status, 0) << identical.err;
    EXPECT_EQ(identical.out, "identical\n");

    std::string file = resultFile();
    // Replaces exactly the 11 characters of that line's text, so the line ending and every later
    // line number stay as they were.
    file.replace(file.find("x[2] = 2.93"), 11, "x[2] = 2.39");
    // Cuts off the file's last line. The check must report it as missing and not stop at the end
    // of the shorter file.
    file.erase(file.rfind("F[9]"));
    writeBytes(local(resultPath()), file);
    const auto changed = runCli({"--check", resultPath()});
    EXPECT_EQ(changed.status, 1) << changed.err;
    EXPECT_EQ(changed.out, "line 8: the file has \"x[2] = 2.39\", expected \"x[2] = 2.93\"\n"
                           "line 27: the file has no such line, expected \"F[9] = 6.72\"\n");

    const auto missing = runCli({"--check", path("none.txt")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("--check \"" + local(path("none.txt")) + "\": cannot be read"), std::string::npos)
        << missing.err;

    file = resultFile();
    file.replace(file.find("x[0]") - 2, 2, "\n");
    writeBytes(local(resultPath()), file);
    const auto layout = runCli({"--check", resultPath()});
    EXPECT_EQ(layout.status, 2);
    EXPECT_NE(layout.err.find(": Line 5: "), std::string::npos) << layout.err;
    // The file still holds the earlier wrong value, but once the layout is refused no differences
    // are printed.
    EXPECT_EQ(layout.out, "");
}

// The program itself, with the numbers of the environment: LC_ALL over LC_NUMERIC over LANG.
TEST_F(CliTest, TheProgramReadsTheEnvironmentsRegionalSettings)
{
    struct EnvCase {
        const char* lcAll;
        const char* lang;
        const char* equation;
    };
    // In the first case LC_ALL and LANG disagree and LC_ALL wins. In the other two LC_ALL is
    // empty, which counts as not set, so LANG decides.
    for (const EnvCase& c : {EnvCase{"de_DE.UTF-8", "en_US.UTF-8", "Equation : 2,5COS(2πn/4)\r\n"},
                             EnvCase{"", "de_DE.UTF-8", "Equation : 2,5COS(2πn/4)\r\n"},
                             EnvCase{"", "en_US.UTF-8", "Equation : 2.5COS(2πn/4)\r\n"}}) {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removed because a value inherited from the machine would outrank LANG and change the
        // last two cases.
        env.remove("LC_NUMERIC");
        env.insert("LC_ALL", c.lcAll);
        env.insert("LANG", c.lang);
        tool.setProcessEnvironment(env);
        // Taken from the expected equation, where a comma occurs only as the decimal mark. The
        // term is then typed in that same form, since the program reads its arguments by the
        // settings under test.
        const bool german = std::string(c.equation).find(',') != std::string::npos;
        tool.start(QStringLiteral(KARVEX_CLI_PATH), {"--term", german ? "cos:2,5:4" : "cos:2.5:4", "--samples", "4",
                                                     "--fs", "1", "--time", "--out", dir_.path()});
        // Stops here if the program hangs or does not start, as there would be no exit code or
        // output to judge.
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        EXPECT_EQ(resultFile().substr(0, resultFile().find('\n') + 1), c.equation) << c.lcAll << " " << c.lang;
        // With a period of 4, 2.5 times the cosine gives 2.5, 0, -2.5 and 0 for n = 0 to 3. The
        // zeros must print without a minus sign, even if the computed cosine is a hair below zero.
        EXPECT_EQ(tool.readAllStandardOutput().toStdString(),
                  german ? " x[n] = { 2,50 , 0,00 , -2,50 , 0,00 , ...... + repeat term } \n"
                         : " x[n] = { 2.50 , 0.00 , -2.50 , 0.00 , ...... + repeat term } \n");
    }
}

}  // namespace
