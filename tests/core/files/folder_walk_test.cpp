/*
 * Checks the list of files found below a folder: its order, how links are followed, and what
 * happens to a folder that cannot be opened. The tests build a small tree with file(), walk it
 * with filesUnder, and compare the result as paths relative to the fixture's folder. Files and
 * skipped folders come back in two separate lists, so one locked folder does not end the walk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/child_process.h"
#include "support/file_fixture.h"
#include "files/folder_walk.h"

namespace {

namespace fs = std::filesystem;

class FolderWalkTest : public fixtures::TempDir {
protected:
    void file(const fs::path& relative)
    {
        fs::create_directories((dir / relative).parent_path());
        fixtures::writeBytes(dir / relative, "x");
    }
    std::vector<std::string> relativeFiles(const FolderWalk::Found& found) const
    {
        std::vector<std::string> names;
        // Purely textual, so a file reached through a link keeps the link's name instead of that
        // of its target.
        for (const fs::path& path : found.files) names.push_back(path.lexically_relative(dir).string());
        return names;
    }
};

TEST_F(FolderWalkTest, FindsEveryFileFolderByFolderInTheOrderOfTheirNames)
{
    for (const char* name : {"b/ txtDFT.txt", "a b/ txtDFT.txt", "a/z.txt", "a/c/ txtDFT.txt", "a/new\nline.txt",
                             "ä/ txtDFT.txt", "a.txt"}) {
        file(name);
    }
    const FolderWalk::Found found = FolderWalk::filesUnder(dir);
    // Names are compared one path component at a time: "a" comes before "a b", so all of a/ is
    // listed first. Compared as whole strings, "a b/" would come before "a/", since a blank sorts
    // before a slash. The bytes of "ä" lie above ASCII, which puts it last.
    EXPECT_EQ(relativeFiles(found), (std::vector<std::string>{"a/c/ txtDFT.txt", "a/new\nline.txt", "a/z.txt",
                                                              "a b/ txtDFT.txt", "a.txt", "b/ txtDFT.txt",
                                                              "ä/ txtDFT.txt"}));
    EXPECT_TRUE(found.skipped.empty());
}

TEST_F(FolderWalkTest, LoopsOfLinksEndAndLinksThatLeadNowhereAreLeftOut)
{
    file("a/ txtDFT.txt");
    // The target is relative to the link's own folder, so a/up leads back to dir and closes a
    // loop.
    fs::create_directory_symlink("..", dir / "a" / "up");
    fs::create_directory_symlink(dir / "a", dir / "again");
    fs::create_symlink(dir / "none", dir / "dangling");
    // Its target is listed already, yet the link is expected as well: only folders reached a
    // second time are left out, not files.
    fs::create_symlink(dir / "a" / " txtDFT.txt", dir / "link.txt");
    const FolderWalk::Found found = FolderWalk::filesUnder(dir);
    EXPECT_EQ(relativeFiles(found), (std::vector<std::string>{"a/ txtDFT.txt", "link.txt"}));
}

// Walked by an ordinary user (root opens a folder whatever its permissions say).
TEST_F(FolderWalkTest, AFolderThatCannotBeOpenedIsNamedAndTheRestWalked)
{
    file("a/ txtDFT.txt");
    file("locked/ txtDFT.txt");
    file("z/ txtDFT.txt");
    fixtures::openToEveryone(dir);
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0), 0);
    // The walk's files, a line each, then the skipped folders with their reasons.
    const auto walked = fixtures::inChildProcess([&]() -> std::string {
        // The change of user stays in the child. A problem is returned as the text, so it fails
        // the comparison below and shows up there.
        if (std::string problem = fixtures::becomeOrdinaryUser(); !problem.empty()) return problem;
        const FolderWalk::Found found = FolderWalk::filesUnder(dir);
        std::string out;
        for (const std::string& f : relativeFiles(found)) out += f + "\n";
        for (const auto& skipped : found.skipped) {
            // The wording of the reason is left open; an empty one adds words that break the
            // comparison.
            out += "skipped " + skipped.path.string() + (skipped.reason.empty() ? " without a reason" : "") + "\n";
        }
        return out;
    });
    ::chmod((dir / "locked").c_str(), 0700);
    EXPECT_EQ(walked, "a/ txtDFT.txt\nz/ txtDFT.txt\nskipped " + (dir / "locked").string() + "\n");
}

TEST_F(FolderWalkTest, TenThousandFiles)
{
    // The names run from f100000 to f109999, all of one length.
    for (int i = 0; i < 10000; ++i) fixtures::writeBytes(dir / ("f" + std::to_string(100000 + i)), "");
    const FolderWalk::Found found = FolderWalk::filesUnder(dir);
    ASSERT_EQ(found.files.size(), 10000u);
    EXPECT_TRUE(std::is_sorted(found.files.begin(), found.files.end()));
}

}  // namespace
