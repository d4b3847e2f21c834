/*
 * Checks the grading of a whole class from a folder of handed-in files down to one line of verdict
 * per student. hand() puts files below "class"; lines() then runs the chain of studentsOf,
 * placesOf, gradeClass and verdictLine. A roster and personal variants are optional and reach the
 * chain through Setup, while one assignment for everybody goes to the Grader. The expected lines
 * fix both the verdicts and the notes in brackets about copies, other signals and names that are
 * not on the roster.
 */
#include <gtest/gtest.h>

#include "flow/class_grading.h"
#include "flow/class_report.h"
#include "support/file_fixture.h"
#include "support/handed_in_fixture.h"
#include "support/number_settings_fixture.h"

namespace {

namespace fs = std::filesystem;
using fixtures::replaced;
using Strings = std::vector<std::string>;

// The text of sample 2's result file; n sets its number of samples, so "20" gives a file of
// another signal.
std::string sample2(const std::string& n = {}) { return fixtures::sampleResultFile(2, fixtures::english(), n); }

class ClassGradingTest : public fixtures::TempDir {
protected:
    // The first part of the relative path decides whose file it is: "ben/older/x" belongs to ben,
    // while a file directly in the class folder, such as kim.txt, is a student of its own.
    void hand(const std::string& relative, const std::string& bytes)
    {
        const fs::path path = dir / "class" / relative;
        fs::create_directories(path.parent_path());
        fixtures::writeBytes(path, bytes);
    }

    // Each call walks the folder again and builds a new Grader, so one test can grade the same
    // files twice, without and with an assignment. The result stays in graded_ for checks that the
    // lines do not cover.
    Strings lines(const ClassGrading::Setup& setup, std::optional<Grading::Assignment> assignment = std::nullopt)
    {
        found_ = ClassWalk::studentsOf({dir / "class"});
        const auto places = ClassGrading::placesOf(found_, setup);
        EXPECT_TRUE(places) << places.error().reason;
        // The EXPECT above does not leave the function, so without this return the error would be
        // used as a value.
        if (!places) return {};
        Grading::Grader grader(Grading::Options{fixtures::english(), std::nullopt, {}, std::move(assignment)}, 1);
        graded_ = ClassGrading::gradeClass(*places, grader, setup);
        Strings out;
        for (const auto& student : graded_.students) out.push_back(ClassReport::verdictLine(student));
        return out;
    }

    // Both are overwritten by each call of lines(), so graded_ describes the latest one only.
    std::vector<ClassWalk::Student> found_;
    ClassGrading::Graded graded_;
};

TEST_F(ClassGradingTest, EveryStudentGetsOneVerdictTheBestOfTheirFiles)
{
    const std::string good = sample2();
    // Swaps two digits of one value. The signal stays the same, so the verdict is "differs" with 1
    // of 20 values and not "other signal".
    const std::string changed = replaced(good, "x[3] = 2.63", "x[3] = 2.36");
    hand("anna/ txtDFT.txt", good);
    hand("ben/ txtDFT.txt", good);
    hand("ben/older/txtDFT (1).txt", replaced(good, "F[9] = 6.72", "F[9] = 6.27"));
    hand("ben/notes.txt", "my notes");
    hand("chloe/ txtDFT.txt", changed);
    hand("chloe/report.docx", "PK\x03\x04");
    hand("david/report.docx", "PK\x03\x04");
    hand("david/plot.png", "\x89PNG\r\n");
    fs::create_directories(dir / "class" / "emma");
    hand("frank/ txtDFT.txt", "");
    // 17 << 20 is 17825792 bytes, one MiB above the limit of 16 MiB. Under a result file's name
    // that makes gina unreadable; hugo's file of over 16 MiB has another name, so he counts as
    // missing.
    hand("gina/ txtDFT.txt", good + std::string(17 << 20, ' '));
    hand("hugo/big.bin", std::string(17 << 20, '\0'));
    // Ivan and jana hand in the same bytes, which are not the program's own output, so each names
    // the other. Anna and ben also have equal files, but two correct outputs of one assignment are
    // bound to be equal and get no note. Chloe's file has the same wrong value with other line
    // endings, so it is no copy.
    hand("ivan/ txtDFT.txt", fixtures::withLfEndings(changed));
    hand("jana/ txtDFT.txt", fixtures::withLfEndings(changed));
    hand("kim.txt", fixtures::asUtf16(good));
    EXPECT_EQ(lines({}), (Strings{
                             "anna: identical",
                             "ben: identical (2 result files; also \"older/txtDFT (1).txt\": differs)",
                             "chloe: differs: 1 of 20 values (first: line 9, x[3] is 2.36, expected 2.63)",
                             "david: missing: no result file (found plot.png, report.docx)",
                             "emma: missing: the folder is empty",
                             "frank: missing: no result file (found \" txtDFT.txt\" (empty))",
                             "gina: unreadable: cannot be read: it is larger than 16 MiB",
                             "hugo: missing: no result file (found big.bin)",
                             "ivan: differs (LF line endings, same file as jana): 1 of 20 values (first: line 9, x[3] is "
                             "2.36, expected 2.63)",
                             "jana: differs (LF line endings, same file as ivan): 1 of 20 values (first: line 9, x[3] is "
                             "2.36, expected 2.63)",
                             "kim.txt: identical (UTF-16)",
                         }));
    // The files with a changed value still count as the same signal.
    EXPECT_EQ(graded_.distinctSignals, 1u);
    EXPECT_EQ(ClassReport::closingCount(graded_.students),
              "11 students: 3 identical, 3 differ, 1 unreadable, 4 missing");
    // Every file is checked, and named in the report best first.
    ASSERT_EQ(graded_.students[1].files.size(), 2u);
    // ben's correct file comes first although "older/" holds another, so the verdict does not
    // depend on the order of the walk.
    EXPECT_EQ(graded_.students[1].files[1].shown, "ben/older/txtDFT (1).txt");
}

TEST_F(ClassGradingTest, EveryNameOnTheRosterGetsARowAndFoldersNotOnItAreGraded)
{
    // The name ends before the first underscore and is compared without regard to case, so this
    // folder and the next both go to Anna Berg. The notes in the second do not spoil her verdict.
    hand("Anna Berg_12345_assignsubmission_file_/ txtDFT.txt", sample2());
    hand("anna berg_12399_assignsubmission_file_/notes.txt", "late notes");
    hand("Zed Stray/ txtDFT.txt", sample2());
    const std::vector<Roster::Name> roster{{"Anna Berg", 2}, {"Ben Cole", 3}};
    ClassGrading::Setup setup;
    // Setup keeps only a pointer, so the roster must live until the grading is done.
    setup.roster = &roster;
    EXPECT_EQ(lines(setup), (Strings{"Anna Berg: identical", "Ben Cole: missing: nothing handed in",
                                     "Zed Stray: identical (not on the roster)"}));
    EXPECT_EQ(graded_.students[0].handedIn.size(), 2u);
}

TEST_F(ClassGradingTest, WithoutAnAssignmentTheSignalsOfTheFewAreNoted)
{
    hand("anna/ txtDFT.txt", sample2());
    hand("ben/ txtDFT.txt", sample2());
    hand("chloe/ txtDFT.txt", sample2("20"));
    // N is 10 in two files and 20 in one, so chloe is the one noted. Without an assignment this is
    // only a remark and her verdict stays "identical".
    EXPECT_EQ(lines({}), (Strings{"anna: identical", "ben: identical",
                                  "chloe: identical (another signal than most of the class)"}));
    EXPECT_EQ(graded_.distinctSignals, 2u);
    // With one, the assignment says which is right.
    const auto task = Grading::readAssignment("dc:1\ncos:2:4\nsin:1:8\nsamples:10\nfs:5\n", fixtures::english());
    ASSERT_TRUE(task);
    // The same file as before, but now measured against N = 10, which turns the remark into a
    // verdict. Index 2 is chloe, as the students come in the order of their names.
    EXPECT_EQ(lines({}, *task)[2], "chloe: other signal: N is 20, the assignment has 10");
}

// Each student against their own variant: a file of another student's variant, and files alike
// byte for byte that are not the program's own output of one assignment.
TEST_F(ClassGradingTest, PersonalAssignmentsFindAnotherStudentsVariantAndCopies)
{
    const auto variant = [](const std::string& n) {
        const auto read = Grading::readAssignment("dc:1\ncos:2:4\nsin:1:8\nsamples:" + n + "\nfs:5\n", fixtures::english());
        EXPECT_TRUE(read);
        return read.value();
    };
    // Anna and chloe share N = 10 on purpose: equal files are then to be expected between them.
    const std::vector<ClassGrading::Variant> variants{
        {"anna", variant("10")}, {"ben", variant("20")}, {"chloe", variant("10")}, {"david", variant("30")}};
    hand("anna/ txtDFT.txt", sample2("10"));
    hand("ben/ txtDFT.txt", sample2("10"));    // anna's
    hand("chloe/ txtDFT.txt", sample2("10"));  // her own, which is anna's too
    hand("david/ txtDFT.txt", fixtures::withLfEndings(sample2("30")));
    hand("emma/ txtDFT.txt", fixtures::withLfEndings(sample2("30")));
    ClassGrading::Setup setup;
    setup.variants = &variants;
    const std::vector<Roster::Name> roster{{"anna", 1}, {"ben", 2}, {"chloe", 3}, {"david", 4}};
    setup.roster = &roster;
    // Ben's file has N = 10 where his variant has 20, so it is matched to anna, the first variant
    // that fits, and named as a copy of both. Anna and chloe name ben but not each other, since
    // each handed in the right output for her own variant. The files of david and emma have LF
    // endings, so they are not the program's own bytes and are noted as copies although their
    // values are right.
    EXPECT_EQ(lines(setup), (Strings{
                                "anna: identical (same file as ben)",
                                "ben: other signal (matches the assignment of anna, same file as anna, chloe): N is "
                                "10, the assignment has 20",
                                "chloe: identical (same file as ben)",
                                "david: identical (LF line endings, same file as emma)",
                                "emma: identical (LF line endings, not on the roster, no assignment of their own, same "
                                "file as david)",
                            }));
}

TEST_F(ClassGradingTest, ARosterNameWithoutAVariantIsRefused)
{
    hand("anna/ txtDFT.txt", sample2());
    // A result file's text serves as an assignment too, not only a terms file.
    const auto task = Grading::readAssignment(sample2(), fixtures::english());
    ASSERT_TRUE(task);
    const std::vector<ClassGrading::Variant> variants{{"Anna", *task}};
    const std::vector<Roster::Name> roster{{"Anna", 1}, {"Ben Cole", 2}};
    ClassGrading::Setup setup;
    setup.variants = &variants;
    setup.roster = &roster;
    const auto found = ClassWalk::studentsOf({dir / "class"});
    // The refusal comes before any grading, and for a name that handed in nothing: every roster
    // name needs a variant. Anna is found.
    const auto places = ClassGrading::placesOf(found, setup);
    ASSERT_FALSE(places);
    EXPECT_EQ(places.error().reason, "no assignment for Ben Cole.");
}

}  // namespace
