#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The files under a folder, for commands that take folders as well as files: every sub-folder
// searched, folder by folder in the order of their names (bytes), symbolic links followed but no
// folder entered twice (so that a loop of links ends), folders that cannot be opened named and
// left out.
namespace FolderWalk {

struct SkippedFolder {
    std::filesystem::path path;
    std::string reason;  // the system's words, e.g. "Permission denied"
};

struct Found {
    std::vector<std::filesystem::path> files;  // everything that is not a folder, under root's own spelling
    std::vector<SkippedFolder> skipped;
};

// Entries that lead nowhere (a dangling link) are left out silently.
Found filesUnder(const std::filesystem::path& root);

}  // namespace FolderWalk
