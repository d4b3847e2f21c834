#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <filesystem>

#include "support/handed_in_fixture.h"
#include "support/number_settings_fixture.h"
#include "support/cli_fixture.h"

namespace {

using fixtures::readBytes;
using fixtures::replaced;
using fixtures::runCli;
using fixtures::writeBytes;
namespace fs = std::filesystem;

// A class folder as a teacher gets it: sample 2 set as the assignment, handed in by nine students.
class ClassFolder : public fixtures::CliTest {
protected:
    void SetUp() override
    {
        const std::string good = fixtures::sampleResultFile(2, fixtures::english());
        hand("s01", good);
        hand("s02", replaced(good, "x[3] = 2.63", "x[3] = 2.36"));
        hand("s03", fixtures::withLfEndings(good));
        hand("s04", fixtures::withByteOrderMark(good));
        hand("s05", fixtures::sampleResultFile(2, fixtures::german()));
        hand("s06", fixtures::sampleResultFile(2, fixtures::english(), "20"));
        hand("s07", replaced(good, "x[3] = 2.63", "x[3] = 2.64"));
        hand("s08", replaced(good, "x[4]", std::string("x\0[4]", 5)));
        hand("s09 Jürgen\nneu", good);
        writeBytes(root() / "class" / "notes.txt", "not a result file\n");
        fs::create_directories(root() / "empty" / "sub");
        writeBytes(root() / "empty" / "sub" / "readme.txt", "Equation, not at the start\n");
        writeBytes(root() / "task.txt", "dc:1\ncos:2:4\nsin:1:8\nsamples:10\nfs:5\n");
    }

    fs::path root() const { return fs::path(QFile::encodeName(dir_.path()).toStdString()); }
    QString classPath() const { return path(QStringLiteral("class")); }
    std::string shown(const std::string& student) const
    {
        return (root() / "class" / student / " txtDFT.txt").string();
    }

    void hand(const std::string& student, const std::string& bytes)
    {
        fs::create_directories(root() / "class" / student);
        writeBytes(root() / "class" / student / " txtDFT.txt", bytes);
    }
};

TEST_F(ClassFolder, GradesEveryFileAgainstTheAssignmentWithinATolerance)
{
    const QString report = path(QStringLiteral("class.csv"));
    const auto run = runCli({"--check", classPath(), "--assignment", path(QStringLiteral("task.txt")), "--tolerance",
                             "0.01", "--report", report, "--locale", "C"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string expected =
        shown("s01") + ": identical\n" +
        shown("s02") + ": differs: 1 of 20 values (first: line 9, x[3] is 2.36, expected 2.63)\n" +
        shown("s03") + ": identical (LF line endings)\n" +
        shown("s04") + ": identical (byte order mark)\n" +
        shown("s05") + ": identical (read with decimal comma)\n" +
        shown("s06") + ": other signal: N is 20, the assignment has 10\n" +
        shown("s07") + ": identical (within 0.01)\n" +
        shown("s08") + ": unreadable: line 10: this is not text (a NUL byte or bytes that are not UTF-8)\n" +
        (root() / "class" / "s09 Jürgen\\nneu" / " txtDFT.txt").string() + ": identical\n" +
        "9 files: 6 identical, 1 differs, 1 other signal, 1 unreadable\n";
    EXPECT_EQ(run.out, expected);

    const std::string csv = readBytes(root() / "class.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\r'), 10) << csv;
    const std::string equation = ",1 + 2COS(2πn/4) + 1SIN(2πn/8),";
    for (const std::string& row :
         {shown("s02") + ",differs," + equation + "10,5,20,1,0.27,\"line 9, x[3] is 2.36, "
                                                                        "expected 2.63\"\r\n",
          shown("s05") + ",identical,read with decimal comma" + equation + "10,5,20,0,0,\r\n",
          shown("s06") + ",other signal," + equation + "20,5,40,0,0,\"N is 20, the assignment has 10\"\r\n",
          shown("s07") + ",identical,within 0.01" + equation + "10,5,20,0,0.01,\r\n",
          shown("s08") + ",unreadable,,,,,,,,line 10: this is not text (a NUL byte or bytes that are not UTF-8)\r\n",
          "\"" + (root() / "class" / "s09 Jürgen\nneu" / " txtDFT.txt").string() + "\",identical,"}) {
        EXPECT_NE(csv.find(row), std::string::npos) << row << "\nin\n" << csv;
    }
}

TEST_F(ClassFolder, ExactlyWithoutAToleranceAndAllIdenticalExitsZero)
{
    const auto exact = runCli({"--check", classPath(), "--locale", "C"});
    EXPECT_EQ(exact.status, 1);
    EXPECT_NE(exact.out.find(shown("s07") + ": differs: 1 of 20 values (first: line 9, x[3] is 2.64, expected 2.63)\n"),
              std::string::npos)
        << exact.out;
    EXPECT_NE(exact.out.find(shown("s06") + ": identical\n"), std::string::npos);
    EXPECT_NE(exact.out.find("\n9 files: 6 identical, 2 differ, 1 unreadable\n"), std::string::npos) << exact.out;

    // Named files are checked whatever they hold, in the order given (before and after --check); a
    // folder among them is searched.
    const auto good = runCli({"--check", path("class/s04"), path("class/s01/ txtDFT.txt"), "--locale", "C"});
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_EQ(good.out, shown("s04") + ": identical (byte order mark)\n" + shown("s01") + ": identical\n" +
                            "2 files: 2 identical\n");
    const auto order = runCli({path("class/s03"), "--check", path("class/s01"), "--locale", "C", path("class/s02")});
    EXPECT_EQ(order.out.substr(0, order.out.find(':')), shown("s03")) << order.out;
    EXPECT_NE(order.out.find("\n" + shown("s01") + ": identical\n" + shown("s02") + ": differs"), std::string::npos)
        << order.out;
    const auto named = runCli({"--check", path("class/notes.txt"), path("class/s01"), "--locale", "C"});
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.out.rfind((root() / "class" / "notes.txt").string() + ": unreadable: line 1: this is not a "
                                                                            "result file",
                              0),
              0u)
        << named.out;
}

TEST_F(ClassFolder, OneFileKeepsTodaysOutputWithTheNotesAfterIt)
{
    const auto lf = runCli({"--check", path("class/s03/ txtDFT.txt"), "--report", "-", "--locale", "C"});
    EXPECT_EQ(lf.status, 0) << lf.err;
    EXPECT_EQ(lf.out.rfind("file,verdict,", 0), 0u) << lf.out;
    EXPECT_NE(lf.out.find(",identical,LF line endings,"), std::string::npos) << lf.out;

    const auto comma = runCli({"--check", path("class/s05/ txtDFT.txt"), "--locale", "C"});
    EXPECT_EQ(comma.status, 0) << comma.err;
    EXPECT_EQ(comma.out, "identical\nnotes: read with decimal comma\n");

    const auto other = runCli({"--check", path("class/s06/ txtDFT.txt"), "--assignment", path("task.txt"),
                               "--locale", "C"});
    EXPECT_EQ(other.status, 1);
    EXPECT_EQ(other.out, "other signal: N is 20, the assignment has 10\n");

    const auto within = runCli({"--check", path("class/s07/ txtDFT.txt"), "--tolerance", "0,01", "--locale", "de_DE"});
    EXPECT_EQ(within.status, 0);
    EXPECT_EQ(within.out, "identical\nnotes: read with decimal point, within 0,01\n");

    const auto unreadable = runCli({"--check", path("class/s08/ txtDFT.txt")});
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_NE(unreadable.err.find(": Line 10: this is not text"), std::string::npos) << unreadable.err;
}

// Run from another folder, as a teacher would: relative paths stay relative in the lines and the report.
TEST_F(ClassFolder, TheProgramRunFromAnotherFolder)
{
    QProcess tool;
    tool.setWorkingDirectory(dir_.path());
    tool.start(QStringLiteral(KARVEX_CLI_PATH),
               {"--check", "class/s01", "class/s03", "--assignment", "task.txt", "--report", "two.csv"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(tool.readAllStandardOutput().toStdString(),
              "class/s01/ txtDFT.txt: identical\n"
              "class/s03/ txtDFT.txt: identical (LF line endings)\n"
              "2 files: 2 identical\n");
    EXPECT_NE(readBytes(root() / "two.csv").find("\r\nclass/s03/ txtDFT.txt,identical,"), std::string::npos);
}

// A report never takes the place of a file it reads: a file named, one found in a folder, the
// assignment. Each is refused before anything is read, and the file stays as it was.
TEST_F(ClassFolder, AReportOnAFileItReadsIsRefusedAndTheFileStays)
{
    const QString s01 = path(QStringLiteral("class/s01/ txtDFT.txt"));
    const QString task = path(QStringLiteral("task.txt"));
    const struct {
        const char* what;
        QStringList arguments;
        QString report;
    } cases[] = {
        {"a file named", {"--check", s01}, s01},
        {"a file found in a folder", {"--check", classPath()}, s01},
        {"the assignment", {"--check", classPath(), "--assignment", task}, task},
        {"a file named through another name", {"--check", s01}, path(QStringLiteral("class/s01/../s01/ txtDFT.txt"))},
    };
    for (const auto& c : cases) {
        const std::string before = readBytes(fs::path(QFile::encodeName(c.report).toStdString()));
        const auto run = runCli(c.arguments + QStringList{"--report", c.report});
        EXPECT_EQ(run.status, 2) << c.what << ": " << run.out;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_NE(run.err.find("--report"), std::string::npos) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find("it is a file the check reads"), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(readBytes(fs::path(QFile::encodeName(c.report).toStdString())), before) << c.what;
    }
}

struct Refused {
    const char* what;
    QStringList arguments;  // {dir} stands for the test's directory
    const char* named;
};

class RefusedGrading : public ClassFolder, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedGrading, SaysWhyInOneLineBeforeReadingAnyFileAndLeavesTheReportAlone)
{
    const std::string earlier = "earlier report\r\n";
    writeBytes(root() / "class.csv", earlier);
    QStringList arguments;
    for (const QString& a : GetParam().arguments) arguments << QString(a).replace(QLatin1String("{dir}"), dir_.path());
    const auto run = runCli(arguments);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
    EXPECT_EQ(readBytes(root() / "class.csv"), earlier);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 2) << "a file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    EveryRefusal, RefusedGrading,
    ::testing::Values(
        Refused{"a report in a folder that is not there", {"--check", "{dir}/class", "--report", "{dir}/none/r.csv"},
                "--report \""},
        Refused{"a report that is a folder", {"--check", "{dir}/class", "--report", "{dir}/class"}, "is a folder"},
        Refused{"a negative tolerance", {"--check", "{dir}/class", "--tolerance", "-0.5", "--report", "{dir}/class.csv"},
                "--tolerance \"-0.5\""},
        Refused{"a tolerance that is not a number", {"--check", "{dir}/class", "--tolerance", "a bit"},
                "--tolerance \"a bit\""},
        Refused{"a tolerance that is not finite", {"--check", "{dir}/class", "--tolerance", "1e999"}, "finite"},
        Refused{"an assignment that is not there", {"--check", "{dir}/class", "--assignment", "{dir}/none.txt",
                                                   "--report", "{dir}/class.csv"},
                "--assignment \""},
        Refused{"an assignment that does not read", {"--check", "{dir}/class", "--assignment", "{dir}/class/notes.txt"},
                "Line 1"},
        Refused{"a report without --check", {"--sample", "2", "--time", "--report", "{dir}/class.csv"}, "--report"},
        Refused{"a path that is not there", {"--check", "{dir}/class", "{dir}/none", "--report", "{dir}/class.csv"},
                "--check \""},
        Refused{"a folder without result files", {"--check", "{dir}/empty", "--report", "{dir}/class.csv"},
                "no result file"}),
    [](const ::testing::TestParamInfo<Refused>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
