#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What each student of a class handed in, found without surprises. Given one folder, each entry
// directly inside it is a student (hidden ones, ".DS_Store" and the like, aside): a sub-folder
// (searched through all its sub-folders) or a single file (a class collected by mail). Given several paths (a shell's * from inside the class), each
// path is a student. A student is named by that entry's name.
//
// Each file and each student is found once, however many paths lead to it. A link inside a
// student's folder that leads back to a folder above it, or into another student's folder, is not
// followed; one that leads out of the class is followed, and both are noted.
namespace ClassWalk {

struct FoundFile {
    std::filesystem::path path;  // to open: the path given, joined with the names found
    std::string relative;        // to the student's own folder ("sub/ txtDFT.txt"); a student that is a file: its name
    std::string shown;           // relative to the folder given, or the path given and on
};

struct Student {
    std::string name;             // the entry's name, in the bytes of the file system
    std::filesystem::path path;   // the entry as given or found
    bool folder = false;
    std::vector<FoundFile> files; // everything that is not a folder, folder by folder in the order of their names
    // Folders that could not be opened or searched: "the folder \"anna/sub\" cannot be opened:
    // Permission denied". The student's own folder among them makes the student unreadable.
    std::vector<std::string> unopened;
    bool ownFolderUnopened = false;
    std::vector<std::string> notes;  // "link into ben", "outside the class folder"
};

// The students under paths, sorted by studentOrder. Files that are the same file as one of
// excluded (the report, the assignment) are left out wherever they are; entries that lead nowhere
// (a dangling link) too.
std::vector<Student> studentsOf(const std::vector<std::filesystem::path>& paths,
                                const std::vector<std::filesystem::path>& excluded = {});

// The order in which students are named, whatever the locale: ASCII letters compared without
// regard to case, every other byte by its value (so UTF-8 names in the order of their code points),
// then the bytes themselves for names that differ in case only.
bool studentOrder(std::string_view a, std::string_view b);

}  // namespace ClassWalk
