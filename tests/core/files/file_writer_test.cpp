#include "files/file_writer.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>

#include "support/file_fixture.h"

namespace {

namespace fs = std::filesystem;
using fixtures::readBytes;
using fixtures::writeBytes;

class FileWriterTest : public fixtures::TempDir {
protected:
    // Every entry of dir with its bytes (a folder as "<folder>"), to see that nothing changed.
    std::map<std::string, std::string> contents() const
    {
        std::map<std::string, std::string> all;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string name = entry.path().lexically_relative(dir).string();
            all[name] = entry.is_directory() ? "<folder>" : readBytes(entry.path());
        }
        return all;
    }
};

TEST_F(FileWriterTest, WritesEveryOutputAndLeavesNoTemporary)
{
    writeBytes(dir / "a", "earlier");
    const auto written = FileWriter::writeFiles({{dir / "a", "first"}, {dir / "b", "second"}});
    ASSERT_TRUE(written) << written.error().reason;
    ASSERT_EQ(written->size(), 2u);
    EXPECT_EQ((*written)[1].path, dir / "b");
    EXPECT_EQ(contents(), (std::map<std::string, std::string>{{"a", "first"}, {"b", "second"}}));
}

// A link to a file: the file gets the bytes, the link stays a link.
TEST_F(FileWriterTest, WritesThroughALinkAndKeepsIt)
{
    writeBytes(dir / "file", "earlier");
    fs::create_symlink(dir / "file", dir / "link");
    ASSERT_TRUE(FileWriter::writeFile(dir / "link", "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(contents(), (std::map<std::string, std::string>{{"file", "new"}, {"link", "new"}}));
}

// Each output is looked at, and its temporary written, before the first is put in place: one
// output that cannot be written leaves the folder as it was.
TEST_F(FileWriterTest, OneOutputThatCannotBeWrittenLeavesEveryFileAsItWas)
{
    writeBytes(dir / "result", "earlier");
    writeBytes(dir / "plain", "a file");
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "result", dir / "link");
    const struct {
        const char* what;
        fs::path second;
        fs::path failing;  // the path the failure names
        std::string reason;
    } cases[] = {
        {"a folder where the file is wanted", dir / "folder", dir / "folder", "it is a folder, not a file"},
        {"a folder that is not there", dir / "none" / "x.csv", dir / "none" / "x.csv", std::strerror(ENOENT)},
        {"a file where the folder is wanted", dir / "plain" / "x.csv", dir / "plain" / "x.csv", std::strerror(ENOTDIR)},
        {"the same file twice", dir / "result", dir / "result", "it is the same file as " + (dir / "result").string()},
        {"the same file by another name", dir / "." / "result", dir / "." / "result",
         "it is the same file as " + (dir / "result").string()},
        {"the same file through a link", dir / "link", dir / "link",
         "it is the same file as " + (dir / "result").string()},
        {"a folder that takes no new files", "/proc/karvex.csv", "/proc/karvex.csv",
         "the folder /proc does not take new files"},
    };
    const auto before = contents();
    for (const auto& c : cases) {
        const auto written = FileWriter::writeFiles({{dir / "result", "new"}, {c.second, "table"}});
        ASSERT_FALSE(written) << c.what;
        EXPECT_EQ(written.error().path, c.failing) << c.what;
        EXPECT_EQ(written.error().reason, c.reason) << c.what;
        EXPECT_TRUE(written.error().written.empty()) << c.what;
        EXPECT_EQ(contents(), before) << c.what;
    }
}

// Names relative to the working folder, of a file that is not there yet (--csv " txtDFT.txt").
TEST_F(FileWriterTest, TheSameNewFileByTwoRelativeNamesIsRefused)
{
    const fs::path working = fs::current_path();
    fs::current_path(dir);
    const auto written = FileWriter::writeFiles({{"./ txtDFT.txt", "result"}, {" txtDFT.txt", "table"}});
    fs::current_path(working);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().reason, "it is the same file as ./ txtDFT.txt");
    EXPECT_TRUE(contents().empty());
}

// A device or a FIFO is written into, as a shell's redirection would; a full device is an error.
TEST_F(FileWriterTest, AFullDeviceIsAnErrorAndTheOtherOutputsStayAsTheyWere)
{
    writeBytes(dir / "result", "earlier");
    const auto full = FileWriter::writeFiles({{dir / "result", "new"}, {"/dev/full", "table"}});
    ASSERT_FALSE(full);
    EXPECT_EQ(full.error().path, "/dev/full");
    EXPECT_EQ(full.error().reason, std::strerror(ENOSPC));
    EXPECT_EQ(contents(), (std::map<std::string, std::string>{{"result", "earlier"}}));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    EXPECT_TRUE(FileWriter::writeFiles({{dir / "result", "new"}, {"/dev/null", "table"}}));
    EXPECT_EQ(readBytes(dir / "result"), "new");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const auto unread = FileWriter::writeFile(dir / "fifo", "x");  // no reader: refused, not waited for
    ASSERT_FALSE(unread);
    EXPECT_EQ(unread.error().reason, "no program reads from the FIFO (named pipe)");
}

// Staged outputs whose second cannot be put in place when its turn comes: the first stays written
// and is named, no temporary is left.
TEST_F(FileWriterTest, AFailingLaterRenameNamesWhatWasWrittenAndRemovesTheTemporaries)
{
    auto staged = FileWriter::stageFiles({{dir / "a", "first"}, {dir / "b", "second"}, {dir / "c", "third"}});
    ASSERT_TRUE(staged) << staged.error().reason;
    fs::create_directories(dir / "b" / "inside");  // a non-empty folder cannot be renamed over
    const auto written = staged.value().commit();
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().path, dir / "b");
    EXPECT_EQ(written.error().written, std::vector<fs::path>{dir / "a"});
    EXPECT_EQ(contents(), (std::map<std::string, std::string>{{"a", "first"}, {"b", "<folder>"},
                                                               {"b/inside", "<folder>"}}));
}

TEST_F(FileWriterTest, StagedFilesNotCommittedLeaveNothingBehind)
{
    writeBytes(dir / "a", "earlier");
    {
        auto staged = FileWriter::stageFiles({{dir / "a", "first"}, {dir / "b", "second"}});
        ASSERT_TRUE(staged);
    }
    EXPECT_EQ(contents(), (std::map<std::string, std::string>{{"a", "earlier"}}));
}

}  // namespace
