#pragma once

#include <filesystem>
#include <functional>

// Which folder the result file goes to. The program's own folder is the first choice; an installed
// program usually lives in a folder that its users cannot write (/usr/bin), so then the file goes
// to the user's documents folder, or to the home folder when there is no documents folder either.
namespace ResultLocation {

struct Candidates {
    std::filesystem::path programDirectory;
    std::filesystem::path documentsDirectory;  // empty when there is none
    std::filesystem::path homeDirectory;       // empty when there is none
};

enum class Place { programDirectory, documentsDirectory, homeDirectory };

struct Choice {
    std::filesystem::path directory;
    Place place = Place::programDirectory;

    bool isFallback() const { return place != Place::programDirectory; }
};

// Whether this process may create files in directory.
using WritableTest = std::function<bool(const std::filesystem::path& directory)>;

// Asks the system whether directory is a directory in which this process may create and write
// files: its permissions, its ACL and whether its file system is mounted read-only. A full disk
// or a quota only shows when the write itself fails.
bool canCreateFilesIn(const std::filesystem::path& directory);

// The program's directory when it can be written; else the documents directory, which is created
// when it is missing; else the home directory. When none of them can be written, the last fallback
// there is, so that the failed write names the place the file would have gone to.
Choice chooseDirectory(const Candidates& candidates, const WritableTest& canWrite = canCreateFilesIn);

}  // namespace ResultLocation
