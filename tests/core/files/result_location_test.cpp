// The choice of the result file's folder: the program's folder while it can be written, then the
// documents folder (made when missing), then the home folder.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "support/child_process.h"
#include "support/file_fixture.h"
#include "files/result_location.h"

namespace {

namespace fs = std::filesystem;
using ResultLocation::Place;

// State of the documents folder before the choice: there, not there but possible to make,
// impossible to make, or not named by the system at all (an empty path).
enum class Documents { present, missing, cannotBeMade, none };

// One row of the table below. The writable flags do not change permissions on disk; they only
// decide which folders the test's canWrite refuses.
struct ChoiceCase {
    const char* name;
    bool programWritable;
    Documents documents;
    bool documentsWritable;
    bool homeWritable;
    Place expected;
    bool noHome = false;  // the system names no home folder
};

// Found by GoogleTest through the argument's type, so a failing case is shown by its name and not
// as raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class DirectoryChoice : public fixtures::TempDir, public ::testing::WithParamInterface<ChoiceCase> {};

// Builds the folders a case asks for, runs the choice with a canWrite that can refuse any of them,
// and compares place, path and the fallback flag. The permissions stay untouched, so the result is
// the same for root and for an ordinary user.
TEST_P(DirectoryChoice, TakesTheFirstFolderThatCanBeWritten)
{
    const ChoiceCase& c = GetParam();
    const fs::path program = dir / "bin";
    const fs::path home = dir / "home";
    fs::create_directories(program);
    fs::create_directories(home);
    fs::path documents;
    switch (c.documents) {
    case Documents::present:
        documents = home / "Documents";
        fs::create_directories(documents);
        break;
    case Documents::missing:
        documents = home / "Documents";
        break;
    case Documents::cannotBeMade:
        // Below a plain file no folder can be made, whoever asks.
        fixtures::writeBytes(home / "file", "x");
        // The parent is a plain file, so creating this folder fails and the choice has to go on to
        // the home folder.
        documents = home / "file" / "Documents";
        break;
    case Documents::none:
        break;
    }
    // Folders that this test calls read-only, the rest as the system answers; root may write anywhere.
    std::set<fs::path> readOnly;
    if (!c.programWritable) readOnly.insert(program);
    if (!c.documentsWritable) readOnly.insert(documents);
    if (!c.homeWritable) readOnly.insert(home);
    // The test's own refusals come first, then the real check. That check says no for a folder
    // that does not exist, so in the "missing" case the documents folder has to be made before it
    // can be accepted.
    const auto canWrite = [&](const fs::path& folder) {
        return !readOnly.contains(folder) && ResultLocation::canCreateFilesIn(folder);
    };

    // For noHome an empty path is handed over, although the folder itself exists on disk; the
    // choice must not find it by other means.
    const ResultLocation::Choice choice =
        ResultLocation::chooseDirectory({program, documents, c.noHome ? fs::path() : home}, canWrite);

    // When nothing is writable the last folder that has a name is expected: home, else documents,
    // else the program's own. With Documents::none and noHome that is the program folder, which
    // does not count as a fallback.
    const fs::path expected = c.expected == Place::programDirectory     ? program
                              : c.expected == Place::documentsDirectory ? documents
                                                                        : home;
    EXPECT_EQ(choice.place, c.expected);
    EXPECT_EQ(choice.directory, expected);
    EXPECT_EQ(choice.isFallback(), c.expected != Place::programDirectory);
    if (c.documents == Documents::missing) {
        // The documents folder is made only when the file has to go there.
        EXPECT_EQ(fs::is_directory(documents), c.expected == Place::documentsDirectory);
    }
}

// After the name, the columns are: program writable, state of documents, documents writable, home
// writable, expected place, and optionally noHome.
INSTANTIATE_TEST_SUITE_P(
    Folders, DirectoryChoice,
    ::testing::Values(
        ChoiceCase{"writable program folder", true, Documents::present, true, true, Place::programDirectory},
        ChoiceCase{"writable program folder, no documents folder made", true, Documents::missing, true, true,
                   Place::programDirectory},
        ChoiceCase{"read-only program folder", false, Documents::present, true, true, Place::documentsDirectory},
        ChoiceCase{"missing documents folder is made", false, Documents::missing, true, true,
                   Place::documentsDirectory},
        ChoiceCase{"documents folder that cannot be made", false, Documents::cannotBeMade, true, true,
                   Place::homeDirectory},
        ChoiceCase{"read-only documents folder", false, Documents::present, false, true, Place::homeDirectory},
        ChoiceCase{"no documents folder", false, Documents::none, true, true, Place::homeDirectory},
        // The write then fails and names the last fallback.
        ChoiceCase{"nothing can be written", false, Documents::present, false, false, Place::homeDirectory},
        ChoiceCase{"no home folder", false, Documents::present, true, false, Place::documentsDirectory, true},
        ChoiceCase{"no home folder, nothing can be written", false, Documents::present, false, false,
                   Place::documentsDirectory, true},
        ChoiceCase{"no home folder and no documents folder", false, Documents::none, false, false,
                   Place::programDirectory, true}),
    [](const auto& info) {
        // GoogleTest accepts only ASCII letters, digits and underscores in a test name, and the
        // names must differ within the suite. "read-only program folder" becomes
        // read_only_program_folder, so two case names must not differ in punctuation alone.
        std::string name = info.param.name;
        for (char& ch : name) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

// Neither documents nor home is named, and the program folder does not exist. The choice still
// returns it, so there is always a path that a later write can name in its error. No canWrite is
// passed, so the default one is used.
TEST(DirectoryChoiceWithoutFallbacks, KeepsTheProgramFolder)
{
    const auto choice = ResultLocation::chooseDirectory({"/nonexistent/bin", {}, {}});
    EXPECT_EQ(choice.directory, fs::path("/nonexistent/bin"));
    EXPECT_FALSE(choice.isFallback());
}

class WritableFolder : public fixtures::TempDir {};

TEST_F(WritableFolder, AnswersForFoldersOnly)
{
    fixtures::writeBytes(dir / "file", "x");
    EXPECT_TRUE(ResultLocation::canCreateFilesIn(dir));
    EXPECT_FALSE(ResultLocation::canCreateFilesIn(dir / "file"));
    EXPECT_FALSE(ResultLocation::canCreateFilesIn(dir / "missing"));
    // An empty path stands for a folder the system does not name, and must be answered with no.
    EXPECT_FALSE(ResultLocation::canCreateFilesIn({}));
}

// Asked by an ordinary user (root writes into a folder whatever its permissions say).
TEST_F(WritableFolder, SeesAFolderWithoutWritePermission)
{
    const fs::path folder = dir / "locked";
    fs::create_directories(folder);
    fixtures::openToEveryone(dir);
    // Reading and entering stay allowed, only writing is taken away, so the answer depends on the
    // write permission alone.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const auto answer = fixtures::inChildProcess([&]() -> std::string {
        // A failed change of user comes back as the answer and fails the comparison, so the test
        // cannot pass by mistake while still running as root.
        if (std::string problem = fixtures::becomeOrdinaryUser(); !problem.empty()) return problem;
        return ResultLocation::canCreateFilesIn(folder) ? "can create files" : "cannot create files";
    });
    EXPECT_EQ(answer, "cannot create files");
    ::chmod(folder.c_str(), 0755);
}

}  // namespace
