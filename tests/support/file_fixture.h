#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fixtures {

inline std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Paths that name no regular file, each with the reason FileReader gives for it: an endless device,
// a FIFO without a writer (made in dir; a plain open of it waits for ever) and a folder.
struct SpecialFile {
    std::filesystem::path path;
    std::string reason;
};

inline std::vector<SpecialFile> specialFiles(const std::filesystem::path& dir)
{
    const std::filesystem::path fifo = dir / "fifo";
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    return {{"/dev/zero", "it is a device, not a file"},
            {fifo, "it is a FIFO (named pipe), not a file"},
            {dir, "it is a folder, not a file"}};
}

// A fresh directory of the test's own under the system's temporary directory, removed afterwards.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "karvex-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

}  // namespace fixtures
