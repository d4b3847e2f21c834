/*
 * Runs the command-line tool on temporary folders to test personal assignments from end to end.
 * One part makes terms files from a template and a roster, turns some of them into result files
 * with the tool itself, hands these in and checks the grading and the report. A parameterised part
 * expects bad templates, rosters and options to be refused without touching the disk. The last
 * test closes one student's folder and expects the others to be graded all the same.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

#include "support/cli_fixture.h"
#include "support/handed_in_fixture.h"
#include "support/number_settings_fixture.h"
#include "support/child_process.h"

namespace {

using fixtures::readBytes;
using fixtures::runCli;
using fixtures::writeBytes;
namespace fs = std::filesystem;

// A teacher's folder: a template of personal assignments and the roster the course platform exports.
class PersonalAssignments : public fixtures::CliTest {
protected:
    // The roster has a header line, two columns and CRLF endings, and the results below hold its
    // four names without the header.
    void SetUp() override
    {
        writeBytes(root() / "task3.template",
                   "# Assignment 3: your own numbers\ncos:{1,2,3}:{4..12}\nsin:{0.5,1,1.5}:8\ndc:1\n"
                   "samples:{32,40,64}\nfs:{4..10}\n");
        writeBytes(root() / "roster.csv", "Name,Email\r\nAnna Berg,anna@example.org\r\nBen Cole,ben@example.org\r\n"
                                          "Chloe Dunn,chloe@example.org\r\nDavid Eck,david@example.org\r\n");
    }

    fs::path root() const { return fs::path(QFile::encodeName(dir_.path()).toStdString()); }

    fixtures::CliOutcome make(const QString& out, const QStringList& more = {})
    {
        return runCli(QStringList{"--make-assignments", path("task3.template"), "--roster", path("roster.csv"),
                                  "--out", path(out)} +
                      more);
    }

    // The student's " txtDFT.txt" of a terms file, as the window writes it.
    std::string resultOf(const std::string& termsFile)
    {
        // The folder is shared by successive calls, so each result is read into a string before
        // the next run writes its own.
        const fs::path work = root() / "work";
        fs::create_directories(work);
        const auto run = runCli({"--terms-file", QString::fromStdString(termsFile), "--time", "--quiet", "--locale",
                                 "C", "--out", QString::fromStdString(work.string())});
        // EXPECT rather than ASSERT, because ASSERT can return only from functions without a
        // value.
        EXPECT_EQ(run.status, 0) << run.err;
        return readBytes(work / " txtDFT.txt");
    }

    // Hands in one result file under class, in a folder that starts with the student's name. A
    // student for whom this is not called has handed in nothing.
    void hand(const std::string& folder, const std::string& bytes)
    {
        fs::create_directories(root() / "class" / folder);
        writeBytes(root() / "class" / folder / " txtDFT.txt", bytes);
    }
};

std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // directory_iterator gives its entries in no fixed order, so they are sorted for the
    // comparisons.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PersonalAssignments, TheSameCommandWritesTheSameFilesAndAnotherSeedOthers)
{
    const auto first = make("variants");
    EXPECT_EQ(first.status, 0) << first.err;
    // The count is the product of the choices: 3 amplitudes times 9 frequencies for cos, 3 for
    // sin, 3 for samples and 7 for fs, and 27 * 3 * 3 * 7 = 1701.
    EXPECT_EQ(first.out, "4 assignments written into \"" + (root() / "variants").string() +
                             "\" (1701 variants of the template)\n");
    EXPECT_EQ(filesIn(root() / "variants"), (std::vector<std::string>{"Anna Berg.terms", "Ben Cole.terms",
                                                                       "Chloe Dunn.terms", "David Eck.terms"}));
    const std::string anna = readBytes(root() / "variants" / "Anna Berg.terms");
    // rfind from position 0 can match at the start alone, so a result of 0 means that the text
    // begins this way. The file names its student, its template and the seed, which is 0 when none
    // is given.
    EXPECT_EQ(anna.rfind("# Karvex Fourier Analysis terms file\n# The assignment of Anna Berg, from the template "
                         "task3.template (seed 0)\n",
                         0),
              0u)
        << anna;

    ASSERT_EQ(make("again").status, 0);
    ASSERT_EQ(make("seeded", {"--seed", "20250105"}).status, 0);
    // Counts the students whose file changes with the seed. Three of the four are enough, since
    // two seeds may give one student the same variant.
    int differ = 0;
    for (const std::string& name : filesIn(root() / "variants")) {
        EXPECT_EQ(readBytes(root() / "again" / name), readBytes(root() / "variants" / name)) << name;
        differ += readBytes(root() / "seeded" / name) != readBytes(root() / "variants" / name);
    }
    EXPECT_GE(differ, 3);

    // Each opens as a terms file: the tool analyses it as the window would.
    EXPECT_FALSE(resultOf((root() / "variants" / "Anna Berg.terms").string()).empty());
}

TEST_F(PersonalAssignments, EachStudentIsGradedAgainstTheirOwnAndCopiesAreFound)
{
    ASSERT_EQ(make("variants").status, 0);
    const std::string anna = resultOf((root() / "variants" / "Anna Berg.terms").string());
    const std::string chloe = resultOf((root() / "variants" / "Chloe Dunn.terms").string());
    hand("Anna Berg_1001_assignsubmission_file_", anna);
    // Ben's own assignment differs from Anna's, so her file has to come out as another signal, and
    // the copy has to be noted for both of them.
    hand("Ben Cole_1002_assignsubmission_file_", anna);  // Anna's file
    // Line endings alone must not cost a student the grade: the file still counts as identical,
    // with a note.
    hand("Chloe Dunn_1003_assignsubmission_file_", fixtures::withLfEndings(chloe));
    const auto run = runCli({"--check", path("class"), "--assignments", path("variants"), "--roster",
                             path("roster.csv"), "--report", path("class.csv")});
    // The check itself ran, as the empty error output shows; the status is 1 with one student on
    // another signal and one missing. Refused commands further down end with 2.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string out = run.out;
    EXPECT_EQ(out.rfind("Anna Berg: identical (same file as Ben Cole)\n"
                        "Ben Cole: other signal (matches the assignment of Anna Berg, same file as Anna Berg): ",
                        0),
              0u)
        << out;
    EXPECT_NE(out.find("\nChloe Dunn: identical (LF line endings)\n"
                       "David Eck: missing: nothing handed in\n"
                       "4 students: 2 identical, 1 other signal, 1 missing\n"),
              std::string::npos)
        << out;
    // The report is matched by whole rows: the leading line break ties each match to the start of
    // a row. A missing student keeps a row, with the cells between the result and the note left
    // empty.
    const std::string csv = readBytes(root() / "class.csv");
    EXPECT_NE(csv.find("\r\nDavid Eck,missing,,,,,,,,,nothing handed in,,\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nAnna Berg,identical,same file as Ben Cole,Anna Berg_1001_assignsubmission_file_/ "
                       "txtDFT.txt,"),
              std::string::npos)
        << csv;
}

// Too few variants is a note and not a refusal: the status stays 0. Two variants over four
// students means that up to 4 / 2 = 2 share one.
TEST_F(PersonalAssignments, ARosterLargerThanTheTemplateAllowsIsSaidSo)
{
    writeBytes(root() / "small.template", "cos:{1,2}:4\nsamples:10\nfs:5\n");
    const auto run = runCli({"--make-assignments", path("small.template"), "--roster", path("roster.csv"), "--out",
                             path("variants")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "karvex-fourier-cli: note: the template has 2 variants for 4 students: up to 2 students share "
                       "one.\n");
}

// One command that must be refused, with the files it reads and a part of the message it must
// give.
struct RefusedMaking {
    // Also becomes the test's name, so it must stay distinct once its punctuation and spaces are
    // underscores.
    const char* what;
    std::string templateText;
    std::string roster;  // as roster.txt
    // Arguments after the template and the roster; "{dir}" stands for the test's temporary folder.
    QStringList more;
    const char* message;
};

class RefusedAssignments : public PersonalAssignments, public ::testing::WithParamInterface<RefusedMaking> {};

// A refusal ends with status 2, prints nothing on standard output and one line on standard error,
// and leaves the output folder as it was.
TEST_P(RefusedAssignments, SayWhyAndWriteNothing)
{
    const RefusedMaking& c = GetParam();
    writeBytes(root() / "t.template", c.templateText);
    writeBytes(root() / "roster.txt", c.roster);
    fs::create_directories(root() / "kept");
    // Bears the name that Anna's assignment would get, so a refusal that came after the first file
    // was written would show as changed bytes.
    writeBytes(root() / "kept" / "Anna.terms", "earlier\n");
    QStringList arguments{"--make-assignments", path("t.template"), "--roster", path("roster.txt")};
    // The temporary folder is not known when the parameters are written down, so its path is put
    // in here.
    for (const QString& argument : c.more) arguments << QString(argument).replace(QLatin1String("{dir}"), dir_.path());
    const auto run = runCli(arguments);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_EQ(run.out, "");
    // Exactly one line break, so the message neither spreads over several lines nor comes with a
    // second one.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(root() / "new")) << "a folder was made";
    EXPECT_EQ(filesIn(root() / "kept"), std::vector<std::string>{"Anna.terms"});
    EXPECT_EQ(readBytes(root() / "kept" / "Anna.terms"), "earlier\n");
}

// Reads without fault, so the cases that use it are refused for their roster, seed, output or
// options and not for the template.
const std::string kGood = "cos:{1,2,3}:4\nsamples:10\nfs:5\n";

// The refusals cover the template's text, the roster, the seed and the output folder, then options
// that are missing or clash. "ANNA" after "Anna" counts as a repeat, so names are compared without
// regard to case.
INSTANTIATE_TEST_SUITE_P(
    EveryRefusal, RefusedAssignments,
    ::testing::Values(
        RefusedMaking{"a choice that does not read", "dc:1\ncos:{1,x}:4\n", "Anna\n", {"--out", "{dir}/new"},
                      "Line 2: the choice \"x\" of \"{1,x}\" is not a number"},
        RefusedMaking{"a range that does not read", "cos:2:{9..4}\n", "Anna\n", {"--out", "{dir}/kept"},
                      "Line 1: the range \"{9..4}\" ends before it starts."},
        RefusedMaking{"an empty roster", kGood, "\n", {"--out", "{dir}/new"}, "the roster holds no names."},
        RefusedMaking{"a name twice", kGood, "Anna\nBen\nANNA\n", {"--out", "{dir}/kept"},
                      "Line 3: \"ANNA\" is named twice (line 1 names it first)."},
        RefusedMaking{"a name no file can have", kGood, "Anna\nBen/Cole\n", {"--out", "{dir}/kept"},
                      "line 2: \"Ben/Cole\" holds a \"/\", which no file name can."},
        RefusedMaking{"a seed that is no whole number", kGood, "Anna\n", {"--out", "{dir}/new", "--seed", "-1"},
                      "--seed \"-1\": is not a whole number"},
        RefusedMaking{"an output that is a file", kGood, "Anna\n", {"--out", "{dir}/kept/Anna.terms"},
                      "it is not a folder."},
        RefusedMaking{"an output in a folder that is not there", kGood, "Anna\n", {"--out", "{dir}/none/new"},
                      "the folder it would go into is not there."},
        RefusedMaking{"no output", kGood, "Anna\n", {}, "--make-assignments needs --out FOLDER"},
        RefusedMaking{"with a check", kGood, "Anna\n", {"--out", "{dir}/new", "--check", "{dir}"},
                      "--check cannot go with --make-assignments."}),
    [](const ::testing::TestParamInfo<RefusedMaking>& info) {
        // Test names may hold letters, digits and underscores, so "a name twice" becomes
        // "a_name_twice". The cast matters because isalnum is undefined for negative char values.
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// A student's folder the teacher cannot open: that student unreadable, the others graded. The tool
// runs as an ordinary user, for whom the folder is closed as it is for the teacher.
TEST(UnreadableStudent, AFolderThatCannotBeOpenedMakesItsStudentUnreadable)
{
    // With this mask the folders and files made below can be read by other users, whatever mask
    // the test was started with.
    const mode_t mask = ::umask(022);
    QTemporaryDir temporary;
    const fs::path dir = QFile::encodeName(temporary.path()).toStdString();
    // QTemporaryDir makes its folder for the owner alone, so an ordinary user could not get into
    // it otherwise.
    fixtures::openToEveryone(dir);
    const std::string good = fixtures::sampleResultFile(2, fixtures::english());
    for (const char* student : {"anna", "ben"}) {
        fs::create_directories(dir / "class" / student);
        writeBytes(dir / "class" / student / " txtDFT.txt", good);
    }
    // Closed only after the result is written into it, and by mode 0 so that even listing it
    // fails.
    ASSERT_EQ(::chmod((dir / "class" / "ben").c_str(), 0), 0);
    // Root passes over permission bits, so a run as root would open the folder and miss the case.
    // The mode is put back right afterwards, so that the temporary folder can be removed with its
    // contents.
    const auto run = fixtures::runAsOrdinaryUser({KARVEX_CLI_PATH, "--check", "class", "--locale", "C"}, dir.string());
    ::chmod((dir / "class" / "ben").c_str(), 0755);
    ::umask(mask);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "anna: identical\n"
                       "ben: unreadable: the folder \"ben\" cannot be opened: Permission denied\n"
                       "2 students: 1 identical, 1 unreadable\n");
}

}  // namespace
