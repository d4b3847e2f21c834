/*
 * Builds small class folders on disk and checks which students, files, notes and unopened folders
 * ClassWalk reports for them. The fixture adds a "class" folder to the temporary directory; tests
 * fill it, call studentsOf and compare plain lists of strings taken from the result. Order matters
 * in these comparisons, so they check the sorting as well as the content. The last test walks the
 * tree in a child process, under an ordinary user's rights.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include "files/class_walk.h"
#include "support/file_fixture.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

class ClassWalkTest : public fixtures::TempDir {
protected:
    void SetUp() override
    {
        TempDir::SetUp();
        // With this mask new folders get mode 0755 and new files 0644 whatever the user's own
        // setting, so the permission test starts from a known state.
        mask_ = ::umask(022);
        // mkdtemp creates its directory with mode 0700, which would keep another user out of
        // everything below it.
        fixtures::openToEveryone(dir);
        fs::create_directory(dir / "class");
    }
    void TearDown() override
    {
        ::umask(mask_);
        TempDir::TearDown();
    }

    // The path is relative to dir, not to the class folder, so a test can also put files outside
    // the class. Missing parent folders are made on the way.
    void file(const fs::path& relative, const std::string& bytes = "x")
    {
        fs::create_directories((dir / relative).parent_path());
        fixtures::writeBytes(dir / relative, bytes);
    }

    static Strings names(const std::vector<ClassWalk::Student>& students)
    {
        Strings out;
        for (const ClassWalk::Student& s : students) out.push_back(s.name);
        return out;
    }
    static Strings files(const ClassWalk::Student& student)
    {
        Strings out;
        for (const ClassWalk::FoundFile& f : student.files) out.push_back(f.relative);
        return out;
    }
    // Returns a reference into students, so the vector must outlive it. EXPECT_NE does not leave
    // the function; a missing name therefore needs the static empty student to refer to.
    static const ClassWalk::Student& named(const std::vector<ClassWalk::Student>& students, const std::string& name)
    {
        const auto found = std::find_if(students.begin(), students.end(),
                                        [&](const ClassWalk::Student& s) { return s.name == name; });
        EXPECT_NE(found, students.end()) << name;
        static const ClassWalk::Student none;
        return found == students.end() ? none : *found;
    }

    mode_t mask_ = 022;
};

// Names sort alike under every locale: ASCII case aside, then by the bytes (UTF-8 code points).
TEST(StudentOrder, IsCaseFoldedAsciiThenBytes)
{
    // Each pair settles one rule. "anna" comes before "Ben" although 'B' (0x42) is below 'a'
    // (0x61); "Anna" and "anna" fold alike, so the bytes decide; "s10" comes before "s2" because
    // digits are not read as numbers; "Émile" starts with byte 0xC3 and so follows all ASCII
    // letters.
    const struct {
        const char* first;
        const char* second;
    } inOrder[] = {
        {"anna", "Ben"},  {"Ben", "chloe"}, {"Anna", "anna"},   {"anna", "anna b"}, {"anna b", "anna_b"},
        {"s10", "s2"},    {"zoe", "Émile"}, {"Émile", "émile"}, {"", "a"},          {"a b", "ab"},
    };
    for (const auto& c : inOrder) {
        EXPECT_TRUE(ClassWalk::studentOrder(c.first, c.second)) << c.first << " before " << c.second;
        EXPECT_FALSE(ClassWalk::studentOrder(c.second, c.first)) << c.second << " after " << c.first;
    }
    // Equal names must compare false both ways, as std::sort requires of its comparison.
    EXPECT_FALSE(ClassWalk::studentOrder("anna", "anna"));
}

TEST_F(ClassWalkTest, OneFolderMakesEachEntryAStudentAndSeveralPathsEachPathOne)
{
    file("class/chloe/ txtDFT.txt");
    file("class/chloe/plots/b.png");
    file("class/chloe/plots/a.png");
    file("class/chloe/z.txt");
    file("class/Ben/ txtDFT.txt");
    file("class/anna.txt");
    // This hidden file must not become a student: it is absent from the names expected below.
    file("class/.DS_Store");
    fs::create_directory(dir / "class" / "empty");
    const auto one = ClassWalk::studentsOf({dir / "class"});
    EXPECT_EQ(names(one), (Strings{"anna.txt", "Ben", "chloe", "empty"}));
    // The space (0x20) in front of txtDFT.txt sorts it ahead of the letters.
    EXPECT_EQ(files(named(one, "chloe")), (Strings{" txtDFT.txt", "plots/a.png", "plots/b.png", "z.txt"}));
    // Given one folder, the shown path starts at the student's name; given several paths, as
    // further down, it starts with the path as passed.
    EXPECT_EQ(named(one, "chloe").files[0].shown, "chloe/ txtDFT.txt");
    EXPECT_EQ(files(named(one, "anna.txt")), (Strings{"anna.txt"}));
    EXPECT_FALSE(named(one, "anna.txt").folder);
    EXPECT_TRUE(named(one, "empty").files.empty());

    // As a shell's * gives them, in any order, one named twice and with a slash at the end.
    const auto several = ClassWalk::studentsOf(
        {dir / "class" / "chloe/", dir / "class" / "anna.txt", dir / "class" / "Ben", dir / "class" / "chloe"});
    // "chloe/" and "chloe" must merge into one student. The filename() of a path with a trailing
    // slash is empty, so the name cannot be taken from it directly.
    EXPECT_EQ(names(several), (Strings{"anna.txt", "Ben", "chloe"}));
    EXPECT_EQ(named(several, "chloe").files[0].shown, (dir / "class" / "chloe" / " txtDFT.txt").string());
}

TEST_F(ClassWalkTest, LinksAreFollowedOnlyWhereTheyLeadNeitherBackNorIntoAnotherStudent)
{
    file("class/anna/ txtDFT.txt");
    file("class/ben/ txtDFT.txt");
    file("elsewhere/data/ txtDFT.txt");
    fs::create_directory_symlink("..", dir / "class" / "anna" / "loop");
    fs::create_directory_symlink(".", dir / "class" / "anna" / "self");
    // The next links lead into ben's work, one to his folder and one to his file. Both are noted
    // and not followed, so ben's file is not counted as anna's too.
    fs::create_directory_symlink("../ben", dir / "class" / "anna" / "ben's");
    fs::create_symlink("../ben/ txtDFT.txt", dir / "class" / "anna" / "copied.txt");
    // A link to a file anna already has adds neither a second file nor a note.
    fs::create_symlink(" txtDFT.txt", dir / "class" / "anna" / "same.txt");
    fs::create_directory_symlink(dir / "elsewhere" / "data", dir / "class" / "anna" / "data");
    // A link without a target is passed over without a note.
    fs::create_symlink(dir / "none", dir / "class" / "anna" / "dangling");
    // This second name for anna's folder must not make a third student.
    fs::create_directory_symlink("anna", dir / "class" / "anna again");

    const struct {
        const char* what;
        std::vector<fs::path> paths;
    } ways[] = {
        {"the class folder", {dir / "class"}},
        {"each student, as * from inside the class gives them",
         {dir / "class" / "anna", dir / "class" / "anna again", dir / "class" / "ben"}},
    };
    for (const auto& way : ways) {
        const auto students = ClassWalk::studentsOf(way.paths);
        EXPECT_EQ(names(students), (Strings{"anna", "ben"})) << way.what;
        const ClassWalk::Student& anna = named(students, "anna");
        EXPECT_EQ(files(anna), (Strings{" txtDFT.txt", "data/ txtDFT.txt"})) << way.what;
        // The notes follow the order of the link names: ben's, copied.txt, data, loop, self. The
        // link data is noted although it is followed, since its target lies outside the class.
        EXPECT_EQ(anna.notes, (Strings{"link into \"ben\"", "link into \"ben/ txtDFT.txt\"", "outside the class folder",
                                       "link into the class folder", "link into \"anna\""}))
            << way.what;
        EXPECT_EQ(files(named(students, "ben")), (Strings{" txtDFT.txt"})) << way.what;
    }
}

TEST_F(ClassWalkTest, AStudentsFilesComeFolderByFolderInTheOrderOfTheirNames)
{
    for (const char* name : {"b/ txtDFT.txt", "a b/ txtDFT.txt", "a/z.txt", "a/c/ txtDFT.txt", "a/new\nline.txt",
                             "ä/ txtDFT.txt", "a.txt"}) {
        file(fs::path("class/s") / name);
    }
    // A link to a folder of the student's own is followed, and its files found once.
    fs::create_directory_symlink("a", dir / "class" / "s" / "again");
    // This link leads back up to the student's own folder; following it would go round without
    // end.
    fs::create_directory_symlink("..", dir / "class" / "s" / "a" / "up");
    const auto students = ClassWalk::studentsOf({dir / "class"});
    ASSERT_EQ(students.size(), 1u);
    // Paths are compared name by name, not as whole strings. '/' (0x2F) is above both ' ' (0x20)
    // and '.' (0x2E), so comparing whole strings would put "a b/" and "a.txt" before "a/z.txt".
    EXPECT_EQ(files(students[0]), (Strings{"a/c/ txtDFT.txt", "a/new\nline.txt", "a/z.txt", "a b/ txtDFT.txt", "a.txt",
                                           "b/ txtDFT.txt", "ä/ txtDFT.txt"}));
    EXPECT_EQ(students[0].notes, (Strings{"link into \"s\""}));
}

TEST_F(ClassWalkTest, TenThousandFiles)
{
    fs::create_directory(dir / "class" / "s");
    // Counting from 100000 gives every name the same width, f100000 to f109999, so byte order and
    // number order agree.
    for (int i = 0; i < 10000; ++i) fixtures::writeBytes(dir / "class" / "s" / ("f" + std::to_string(100000 + i)), "");
    const auto students = ClassWalk::studentsOf({dir / "class"});
    ASSERT_EQ(students.size(), 1u);
    const Strings found = files(students[0]);
    ASSERT_EQ(found.size(), 10000u);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
}

TEST_F(ClassWalkTest, TheReportAndTheAssignmentAreNoStudentsWork)
{
    file("class/anna/ txtDFT.txt");
    file("class/anna/report.csv");
    file("class/report.csv");
    file("class/task.txt");
    // The second argument lists paths to leave out, at class level and inside a student's folder.
    // A listed path that does not exist must do no harm.
    const auto students =
        ClassWalk::studentsOf({dir / "class"}, {dir / "class" / "report.csv", dir / "class" / "task.txt",
                                                dir / "class" / "anna" / "report.csv", dir / "not there"});
    EXPECT_EQ(names(students), (Strings{"anna"}));
    EXPECT_EQ(files(students[0]), (Strings{" txtDFT.txt"}));
}

// A folder closed to the user (walked by an ordinary user: root opens a folder whatever its
// permissions say), one that can be listed but not searched, and a student's own folder closed.
TEST_F(ClassWalkTest, FoldersThatCannotBeOpenedOrSearchedAreNamed)
{
    file("class/anna/ txtDFT.txt");
    file("class/anna/sub/ txtDFT.txt");
    file("class/ben/ txtDFT.txt");
    file("class/chloe/ txtDFT.txt");
    ASSERT_EQ(::chmod((dir / "class" / "anna" / "sub").c_str(), 0), 0);
    ASSERT_EQ(::chmod((dir / "class" / "ben").c_str(), 0), 0);
    // Mode 0444 lets the names in the folder be read but nothing in it be reached, which gives
    // "searched" rather than "opened" in the message.
    ASSERT_EQ(::chmod((dir / "class" / "chloe").c_str(), 0444), 0);
    // Rights are given up in the child alone, so the parent keeps its own for the clean-up.
    const auto walked = fixtures::inChildProcess([&]() -> std::string {
        // A failure to change user comes back as the text, so the comparison below fails and
        // prints it.
        if (std::string problem = fixtures::becomeOrdinaryUser(); !problem.empty()) return problem;
        std::string text;
        for (const ClassWalk::Student& s : ClassWalk::studentsOf({dir / "class"})) {
            text += s.name + ": " + std::to_string(s.files.size()) + " files" + (s.ownFolderUnopened ? ", own" : "");
            for (const std::string& folder : s.unopened) text += "; " + folder;
            text += "\n";
        }
        return text;
    });
    // Permissions are restored before the assertions, because a failed ASSERT leaves the test at
    // once and TearDown must be able to enter these folders to delete them.
    for (const char* folder : {"class/anna/sub", "class/ben", "class/chloe"}) ::chmod((dir / folder).c_str(), 0755);
    ASSERT_TRUE(walked);
    // Only ben and chloe get "own": anna's folder opens, so her one file counts and just sub is
    // named.
    EXPECT_EQ(*walked, "anna: 1 files; the folder \"anna/sub\" cannot be opened: Permission denied\n"
                      "ben: 0 files, own; the folder \"ben\" cannot be opened: Permission denied\n"
                      "chloe: 0 files, own; the folder \"chloe\" cannot be searched: Permission denied\n");
}

}  // namespace
