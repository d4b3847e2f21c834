/*
 * Reads and writes whole files for tests and gives a test fixture a directory to put them in.
 * SetUp fills dir before the test body runs, and TearDown deletes the tree.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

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
    // Replaces an existing file; the parent folder must already exist.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A fresh directory of the test's own under the system's temporary directory, removed afterwards.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so it needs this writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "karvex-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

}  // namespace fixtures
