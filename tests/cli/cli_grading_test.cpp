/*
 * Runs the command's --check mode on folders of handed-in result files and pins the exit status,
 * both output streams and the CSV report. One fixture builds the same class folder on disk before
 * each test; the tests run the command on it through a helper or, in one case, as the built
 * program, and compare the text it prints. Status 0 goes with files that are all identical, 1 with
 * a verdict that is not, and 2 with a refused command or a single file that cannot be read. The
 * totals in the expected texts rest on the fixture's eleven entries.
 */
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
    // Eleven entries of the class folder count as students: nine folders, the loose s10 file and
    // notes.txt. Adding or renaming one changes the summary lines, the row counts and the sort
    // order that the tests below spell out.
    void SetUp() override
    {
        // The files derive from sample 2, so a verdict other than plain "identical" can be traced
        // to the one thing changed for that student.
        const std::string good = fixtures::sampleResultFile(2, fixtures::english());
        hand("s01", good);
        // Swapping two digits moves x[3] by 0.27, far beyond the tolerance of 0.01 used below, so
        // this student differs with and without it.
        hand("s02", replaced(good, "x[3] = 2.63", "x[3] = 2.36"));
        hand("s03", fixtures::withLfEndings(good));
        hand("s04", fixtures::withByteOrderMark(good));
        hand("s05", fixtures::sampleResultFile(2, fixtures::german()));
        // The "20" sets N. The file is right by its own header, so it becomes "other signal" only
        // when an assignment with N = 10 is given.
        hand("s06", fixtures::sampleResultFile(2, fixtures::english(), "20"));
        // Off by exactly the tolerance of 0.01. The verdict is "identical (within 0.01)" with the
        // tolerance and "differs" without it.
        hand("s07", replaced(good, "x[3] = 2.63", "x[3] = 2.64"));
        // The explicit length 5 keeps the NUL: x, NUL, [, 4 and ] are five bytes, while a string
        // built from the bare literal would stop after the x.
        hand("s08", replaced(good, "x[4]", std::string("x\0[4]", 5)));
        // A line break in a folder name is legal on Linux. The verdict list has to escape it to
        // keep one line per student, and the CSV has to quote it.
        hand("s09 Jürgen\nneu", good);
        // The literal is split after \x7f because a hex escape takes every hex digit that follows:
        // unsplit, the d and e of "del" would become part of the number.
        writeBytes(root() / "class" / "s10\x7f""del.txt", good);  // a file handed in by mail, its name with a DEL
        writeBytes(root() / "class" / "notes.txt", "not a result file\n");
        fs::create_directories(root() / "empty" / "sub");
        // Starts with the word Equation but lacks the header of a result file, so the folder
        // "empty" must still be refused as holding none, even when searched below its top level.
        writeBytes(root() / "empty" / "sub" / "readme.txt", "Equation, not at the start\n");
        // The same signal as sample 2, with N = 10 and fs = 5, so a correct hand-in matches it.
        writeBytes(root() / "task.txt", "dc:1\ncos:2:4\nsin:1:8\nsamples:10\nfs:5\n");
        // Inputs of refused runs, out of the way of the files counted there.
        fs::create_directories(root() / "inputs" / "variants");
        // Only a blank line and a comment, which a roster skips, so it holds no names although the
        // file is not empty.
        writeBytes(root() / "inputs" / "empty.txt", "\n# nobody yet\n");
        writeBytes(root() / "inputs" / "twice.csv", "Name,Email\ns01,a@example.org\nS01 ,b@example.org\n");
        // Names s01 and s02, while the variants folder below has terms for s01 only. The refusal
        // must therefore name s02.
        writeBytes(root() / "inputs" / "roster.txt", "s01\ns02\n");
        writeBytes(root() / "inputs" / "bad term.txt", "dc:1\ncos:two:4\n");
        // Like task.txt but without its samples: line, so there is no N to hold the files against.
        writeBytes(root() / "inputs" / "open.txt", "dc:1\ncos:2:4\nsin:1:8\nfs:5\n");
        writeBytes(root() / "inputs" / "variants" / "s01.terms", "dc:1\ncos:2:4\nsin:1:8\nsamples:10\nfs:5\n");
    }

    // Converts Qt's string to the bytes the file system uses, so that std::filesystem and Qt
    // address the same folder.
    fs::path root() const { return fs::path(QFile::encodeName(dir_.path()).toStdString()); }
    QString classPath() const { return path(QStringLiteral("class")); }
    std::string shown(const std::string& student) const
    {
        return (root() / "class" / student / " txtDFT.txt").string();
    }

    // Puts a result file in the student's own folder. The folder may exist already, so a test can
    // call this again to replace what SetUp handed in. The leading space belongs to the file name.
    void hand(const std::string& student, const std::string& bytes)
    {
        fs::create_directories(root() / "class" / student);
        writeBytes(root() / "class" / student / " txtDFT.txt", bytes);
    }
};

// The main run: each kind of verdict appears at least once, first in the printed list and then in
// the report.
TEST_F(ClassFolder, GradesEveryStudentAgainstTheAssignmentWithinATolerance)
{
    const QString report = path(QStringLiteral("class.csv"));
    const auto run = runCli({"--check", classPath(), "--assignment", path(QStringLiteral("task.txt")), "--tolerance",
                             "0.01", "--report", report, "--locale", "C"});
    // One student short of identical is enough for status 1. An unreadable file inside a class is
    // a verdict too and does not raise it to 2.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string expected =
        "notes.txt: missing: no result file (found notes.txt)\n"
        "s01: identical\n"
        "s02: differs: 1 of 20 values (first: line 9, x[3] is 2.36, expected 2.63)\n"
        "s03: identical (LF line endings)\n"
        "s04: identical (byte order mark)\n"
        "s05: identical (read with decimal comma)\n"
        "s06: other signal: N is 20, the assignment has 10\n"
        "s07: identical (within 0.01)\n"
        "s08: unreadable: line 10: this is not text (a NUL byte or bytes that are not UTF-8)\n"
        "s09 Jürgen\\nneu: identical\n"
        "s10\\x7f" "del.txt: identical\n"
        "11 students: 7 identical, 1 differs, 1 other signal, 1 unreadable, 1 missing\n";
    EXPECT_EQ(run.out, expected);

    const std::string csv = readBytes(root() / "class.csv");
    // The report opens with the three bytes of a UTF-8 byte order mark.
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    // One heading and eleven students make 12 rows ending in CR LF. The line break inside the s09
    // name is a bare LF, so counting CR counts rows.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\r'), 12) << csv;
    const std::string equation = ",1 + 2COS(2πn/4) + 1SIN(2πn/8),";
    // The leading CR LF ties each match to the start of a row. For s02 the 0.27 is 2.63 - 2.36;
    // s07 keeps its difference of 0.01 while counting 0 differing values. Fields with a comma or a
    // line break are quoted, the DEL byte is not. The std::string wrappers give the braced list
    // one element type, which the loop needs.
    for (const std::string& row :
         {"\r\ns02,differs,,s02/ txtDFT.txt" + equation + "10,5,20,1,0.27,\"line 9, x[3] is 2.36, expected 2.63\",1,0\r\n",
          "\r\ns05,identical,read with decimal comma,s05/ txtDFT.txt" + equation + "10,5,20,0,0,,0,0\r\n",
          "\r\ns06,other signal,,s06/ txtDFT.txt" + equation + "20,5,,,,\"N is 20, the assignment has 10\",,\r\n",
          "\r\ns07,identical,within 0.01,s07/ txtDFT.txt" + equation + "10,5,20,0,0.01,,0,0\r\n",
          std::string("\r\ns08,unreadable,,s08/ txtDFT.txt,,,,,,,line 10: this is not text (a NUL byte or bytes that "
                      "are not UTF-8),,\r\n"),
          std::string("\r\n\"s09 Jürgen\nneu\",identical,,\"s09 Jürgen\nneu/ txtDFT.txt\","),
          std::string("\r\ns10\x7f" "del.txt,identical,,s10\x7f" "del.txt,"),
          std::string("\r\nnotes.txt,missing,,,,,,,,,no result file (found notes.txt),,\r\n")}) {
        EXPECT_NE(csv.find(row), std::string::npos) << row << "\nin\n" << csv;
    }
}

TEST_F(ClassFolder, ExactlyWithoutAToleranceAndAllIdenticalExitsZero)
{
    // With no assignment, every file is held against the signal in its own header, and with no
    // tolerance the printed values have to match exactly.
    const auto exact = runCli({"--check", classPath(), "--locale", "C"});
    EXPECT_EQ(exact.status, 1);
    EXPECT_NE(exact.out.find("\ns07: differs: 1 of 20 values (first: line 9, x[3] is 2.64, expected 2.63)\n"),
              std::string::npos)
        << exact.out;
    // Without an assignment a file of another N is identical to its own header, and said to differ from the class.
    EXPECT_NE(exact.out.find("\ns06: identical (another signal than most of the class)\n"), std::string::npos)
        << exact.out;
    // The equation is the same everywhere; N = 20 in s06 against 10 elsewhere is what makes two
    // signals. The note goes to standard error and leaves the verdict list unchanged.
    EXPECT_NE(exact.err.find("note: without --assignment, the files hold 2 different signals"), std::string::npos)
        << exact.err;
    // The total is 7 identical as before, but by another route: s06 now counts as identical and
    // s07 no longer does.
    EXPECT_NE(exact.out.find("\n11 students: 7 identical, 2 differ, 1 unreadable, 1 missing\n"), std::string::npos)
        << exact.out;

    // Several paths: each a student, a folder or a file, in the order of their names whatever the
    // order given (before and after --check).
    const auto good = runCli({"--check", path("class/s04"), path("class/s01/ txtDFT.txt"), "--locale", "C"});
    EXPECT_EQ(good.status, 0) << good.out;
    // A file named directly is listed under its file name, not its folder's. Its leading space
    // sorts before "s04", although s04 was given first. Notes such as the byte order mark do not
    // spoil status 0.
    EXPECT_EQ(good.out, " txtDFT.txt: identical\ns04: identical (byte order mark)\n2 students: 2 identical\n");
    const auto order = runCli({path("class/s03"), "--check", path("class/s01"), "--locale", "C", path("class/s02")});
    // The cut at "\ns02: differs" leaves just what is printed before it. Were s02 not second, the
    // remainder would not equal the s01 line.
    EXPECT_EQ(order.out.substr(0, order.out.find("\ns02: differs")), "s01: identical") << order.out;
    EXPECT_NE(order.out.find("\ns03: identical (LF line endings)\n3 students:"), std::string::npos) << order.out;
    const auto named = runCli({"--check", path("class/notes.txt"), path("class/s01"), "--locale", "C"});
    // A named file that is no result file gets the verdict "missing" and status 1 when another
    // path is given with it; the run is not refused.
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.out, "notes.txt: missing: no result file (found notes.txt)\ns01: identical\n"
                         "2 students: 1 identical, 1 missing\n");
    // The same student named twice, and through a link, is graded once.
    fs::create_directory_symlink(root() / "class" / "s01", root() / "s01 again");
    // The plain path, the path with a trailing slash and the link lead to one folder. It is listed
    // once, under s01 and not under the link's name.
    const auto twice = runCli({"--check", path("class/s01"), path("class/s01/"), path("s01 again"), "--locale", "C"});
    EXPECT_EQ(twice.out, "s01: identical\n1 student: 1 identical\n");
}

// A single file is answered without a student's name or a count: the verdict alone, then a line of
// notes if there are some.
TEST_F(ClassFolder, OneFileKeepsTodaysOutputWithTheNotesAfterIt)
{
    // With "-" the report takes standard output, so the verdict and its notes move to standard
    // error.
    const auto lf = runCli({"--check", path("class/s03/ txtDFT.txt"), "--report", "-", "--locale", "C"});
    EXPECT_EQ(lf.status, 0) << lf.err;
    // Searching backwards from position 0 can match only at position 0, so this asks whether the
    // text starts with the heading.
    EXPECT_EQ(lf.out.rfind("\xEF\xBB\xBFstudent,verdict,", 0), 0u) << lf.out;
    EXPECT_NE(lf.out.find("\r\n txtDFT.txt,identical,LF line endings,"), std::string::npos) << lf.out;
    EXPECT_EQ(lf.err, "identical\nnotes: LF line endings\n");

    const auto comma = runCli({"--check", path("class/s05/ txtDFT.txt"), "--locale", "C"});
    EXPECT_EQ(comma.status, 0) << comma.err;
    EXPECT_EQ(comma.out, "identical\nnotes: read with decimal comma\n");

    const auto other = runCli({"--check", path("class/s06/ txtDFT.txt"), "--assignment", path("task.txt"),
                               "--locale", "C"});
    EXPECT_EQ(other.status, 1);
    EXPECT_EQ(other.out, "other signal: N is 20, the assignment has 10\n");

    // Under de_DE the tolerance is typed and printed with a comma, while the file itself uses
    // points. Both facts appear in the notes, and the status stays 0.
    const auto within = runCli({"--check", path("class/s07/ txtDFT.txt"), "--tolerance", "0,01", "--locale", "de_DE"});
    EXPECT_EQ(within.status, 0);
    EXPECT_EQ(within.out, "identical\nnotes: read with decimal point, within 0,01\n");

    const auto unreadable = runCli({"--check", path("class/s08/ txtDFT.txt")});
    // The same file is a verdict with status 1 within a class. Checked alone it leaves nothing to
    // grade, so the command fails with 2 and an error message.
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_NE(unreadable.err.find(": Line 10: this is not text"), std::string::npos) << unreadable.err;

    writeBytes(root() / "empty.txt", "");
    const auto empty = runCli({"--check", path("empty.txt")});
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, "karvex-fourier-cli: --check \"" + path("empty.txt").toStdString() + "\": the file is empty.\n");
    ::remove((root() / "empty.txt").c_str());

    // A file named like an option, after "--".
    writeBytes(root() / "-23 Walter Dash", readBytes(root() / "class" / "s01" / " txtDFT.txt"));
    for (const QStringList& arguments : {QStringList{"--check", "--", path("-23 Walter Dash")},
                                         QStringList{"--locale", "C", "--check", "--", path("-23 Walter Dash")}}) {
        const auto dash = runCli(arguments);
        EXPECT_EQ(dash.status, 0) << dash.err;
        EXPECT_EQ(dash.out, "identical\n");
    }
}

// Run from the teacher's folder, as a teacher would: relative paths stay relative in the report.
TEST_F(ClassFolder, TheProgramRunFromAnotherFolder)
{
    // Starts the built program as its own process, because the working directory must be the
    // class's parent for the relative paths to resolve.
    QProcess tool;
    tool.setWorkingDirectory(dir_.path());
    tool.start(QStringLiteral(KARVEX_CLI_PATH),
               {"--check", "class/s01", "class/s03", "--assignment", "task.txt", "--report", "two.csv"});
    // An assertion rather than an expectation: without a finished process the exit code and output
    // below mean nothing. The limit is 30 seconds.
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(tool.readAllStandardOutput().toStdString(),
              "s01: identical\n"
              "s03: identical (LF line endings)\n"
              "2 students: 2 identical\n");
    // The file column keeps the path as typed, "class/s03/...". When a whole folder is given, it
    // is relative to that folder, as in "s02/ txtDFT.txt".
    EXPECT_NE(readBytes(root() / "two.csv").find("\r\ns03,identical,LF line endings,class/s03/ txtDFT.txt,"),
              std::string::npos);
}

// --report -: the CSV alone on standard output, the verdicts and the count on standard error.
TEST_F(ClassFolder, AReportOnStandardOutputLeavesItToTheReport)
{
    const auto run = runCli({"--check", classPath(), "--report", "-", "--locale", "C"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.rfind("\xEF\xBB\xBFstudent,verdict,", 0), 0u) << run.out;
    // Twelve again, the heading and eleven students, so no verdict line has slipped into the
    // table.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\r'), 12) << run.out;
    EXPECT_NE(run.err.find("s01: identical\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\n11 students: "), std::string::npos) << run.err;
}

// A report written into the class folder is no student, and a second run writes it again.
TEST_F(ClassFolder, AReportInTheClassFolderIsNotGradedAndIsWrittenAgain)
{
    const QString report = path(QStringLiteral("class/report.csv"));
    const auto first = runCli({"--check", classPath(), "--report", report, "--locale", "C"});
    // The report of the first run now lies among the hand-ins. Graded like notes.txt, it would be
    // a twelfth student with the verdict "missing".
    const auto second = runCli({"--check", classPath(), "--report", report, "--locale", "C"});
    // Status 1 comes from the students' verdicts. A 2 would mean the earlier report was taken for
    // a file the check reads and the run refused.
    EXPECT_EQ(second.status, 1) << second.err;
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(second.out.find("report.csv"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("\n11 students:"), std::string::npos) << second.out;
    EXPECT_EQ(readBytes(root() / "class" / "report.csv").find("report.csv"), std::string::npos);
}

// Every line that differs of a student's files, or of every student's.
TEST_F(ClassFolder, TheDifferencesOfAStudentAreListedBelowTheirLine)
{
    // Replaces the fixture's s02 with one wrong value in each sequence, so that the verdict has to
    // name a first x[n] and a first F[k].
    hand("s02", replaced(replaced(fixtures::sampleResultFile(2, fixtures::english()), "x[3] = 2.63", "x[3] = 2.36"),
                         "F[9] = 6.72", "F[9] = 6.27"));
    // The name is given as S02 and must find the folder s02, so case does not matter.
    const auto one = runCli({"--check", classPath(), "--differences", "S02", "--locale", "C"});
    // Ending the text at "s03:" proves that nothing stands between the two listed lines and the
    // next student.
    const std::string s02 = "s02: differs: 2 of 20 values (first x[n]: line 9, x[3] is 2.36, expected 2.63; first F[k]: "
                            "line 27, F[9] is 6.27, expected 6.72)\n"
                            "  s02/ txtDFT.txt line 9: the file has \"x[3] = 2.36\", expected \"x[3] = 2.63\"\n"
                            "  s02/ txtDFT.txt line 27: the file has \"F[9] = 6.27\", expected \"F[9] = 6.72\"\n"
                            "s03:";
    EXPECT_NE(one.out.find(s02), std::string::npos) << one.out;
    // Eleven verdicts, two differences and the count make 14 lines. The s09 name adds none because
    // its line break is escaped.
    EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 14) << one.out;
    const auto all = runCli({"--check", classPath(), "--differences", "all", "--locale", "C"});
    EXPECT_NE(all.out.find("\n  s07/ txtDFT.txt line 9: the file has \"x[3] = 2.64\""), std::string::npos) << all.out;
    // A name that matches nobody refuses the whole run: no verdicts are printed, so the mistake
    // cannot go unnoticed above a long list.
    const auto nobody = runCli({"--check", classPath(), "--differences", "zed", "--locale", "C"});
    EXPECT_EQ(nobody.status, 2);
    EXPECT_EQ(nobody.out, "");
    EXPECT_EQ(nobody.err, "karvex-fourier-cli: --differences \"zed\": it names no student of the class.\n");
}

// A report never takes the place of a file it reads: a file named, one found in a folder, the
// assignment. Each is refused before anything is read, and the file stays as it was.
TEST_F(ClassFolder, AReportOnAFileItReadsIsRefusedAndTheFileStays)
{
    const QString s01 = path(QStringLiteral("class/s01/ txtDFT.txt"));
    const QString task = path(QStringLiteral("task.txt"));
    // Each case gives as report a file the same command reads. The last one spells the path
    // through "..", so comparing the paths as text would miss it.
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
        // Taken before the run, because the files under test are the hand-in and the assignment
        // themselves. Comparing them again afterwards shows that the refusal came before any
        // writing.
        const std::string before = readBytes(fs::path(QFile::encodeName(c.report).toStdString()));
        const auto run = runCli(c.arguments + QStringList{"--report", c.report});
        EXPECT_EQ(run.status, 2) << c.what << ": " << run.out;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_NE(run.err.find("--report"), std::string::npos) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find("it is a file the check reads"), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(readBytes(fs::path(QFile::encodeName(c.report).toStdString())), before) << c.what;
    }
}

// One refused command. The description also becomes the test's name, so two cases must not read
// alike once punctuation and spaces turn into underscores.
struct Refused {
    const char* what;
    QStringList arguments;  // {dir} stands for the test's directory
    // Text that the error line must contain; {dir} is replaced here as well.
    const char* named;
};

// Each case gets a fixture of its own, so SetUp builds the class folder anew and no case sees
// files of another.
class RefusedGrading : public ClassFolder, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedGrading, SaysWhyInOneLineBeforeReadingAnyFileAndLeavesTheReportAlone)
{
    const std::string earlier = "earlier report\r\n";
    // Gives the refusal something to damage: several cases name this file as their report, and its
    // bytes are compared after the run.
    writeBytes(root() / "class.csv", earlier);
    QStringList arguments;
    // The cases are built when the tests are registered, before a test directory exists, so its
    // path is filled in only now.
    for (const QString& a : GetParam().arguments) arguments << QString(a).replace(QLatin1String("{dir}"), dir_.path());
    const auto run = runCli(arguments);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(QString(GetParam().named).replace(QLatin1String("{dir}"), dir_.path()).toStdString()),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readBytes(root() / "class.csv"), earlier);
    // task.txt and class.csv are the two files directly in the directory; the rest lie in folders
    // and are not counted. A leftover temporary file would make it three.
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
        Refused{"an assignment with a term that does not read, in one sentence",
                {"--check", "{dir}/class", "--assignment", "{dir}/inputs/bad term.txt"},
                "\": Line 2: the magnitude \"two\" is not a number.\n"},
        Refused{"a report without --check", {"--sample", "2", "--time", "--report", "{dir}/class.csv"}, "--report"},
        Refused{"a path that is not there", {"--check", "{dir}/class", "{dir}/none", "--report", "{dir}/class.csv"},
                "--check \""},
        Refused{"a folder without result files", {"--check", "{dir}/empty", "--report", "{dir}/class.csv"},
                "no result file"},
        Refused{"an empty roster", {"--check", "{dir}/class", "--roster", "{dir}/inputs/empty.txt", "--report",
                                    "{dir}/class.csv"},
                "the roster holds no names"},
        Refused{"a roster that names a student twice", {"--check", "{dir}/class", "--roster", "{dir}/inputs/twice.csv"},
                "Line 3: \"S01\" is named twice (line 2 names it first)."},
        Refused{"an assignment without N", {"--check", "{dir}/class", "--assignment", "{dir}/inputs/open.txt",
                                            "--report", "{dir}/class.csv"},
                "it has no samples: line, so N could not be checked."},
        Refused{"a student on the roster without an assignment",
                {"--check", "{dir}/class", "--assignments", "{dir}/inputs/variants", "--roster",
                 "{dir}/inputs/roster.txt", "--report", "{dir}/class.csv"},
                "--assignments \"{dir}/inputs/variants\": no assignment for s02."},
        Refused{"one assignment and one each", {"--check", "{dir}/class", "--assignment", "{dir}/task.txt",
                                                "--assignments", "{dir}/inputs/variants"},
                "give one of them, not both"},
        Refused{"a roster without --check", {"--sample", "2", "--time", "--roster", "{dir}/inputs/roster.txt"},
                "--roster goes only with --check or --make-assignments."},
        Refused{"a tolerance with the other decimal mark", {"--check", "{dir}/class", "--tolerance", "0,01",
                                                            "--locale", "C"},
                "is not a number here, where the decimal separator is \".\": write 0.01."}),
    [](const ::testing::TestParamInfo<Refused>& info) {
        std::string name;
        // googletest accepts only letters, digits and underscores here, so "an empty roster"
        // becomes an_empty_roster. The cast matters because isalnum is undefined for a negative
        // char.
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
