/*
 * Lists everything under a root that is not a folder, following links, and notes folders that
 * could not be read. filesUnder looks at the root and hands a folder to Walk::enter, which
 * recurses with one shared result and one set of visited folders.
 */
#include "files/folder_walk.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace FolderWalk {
namespace {

using FolderId = std::pair<dev_t, ino_t>;

class Walk {
public:
    Found found;

    void enter(const std::filesystem::path& folder, const struct stat& status)
    {
        // Marked before the recursion, so a link back to a parent ends here; device and inode
        // match whatever path led to the folder.
        if (!visited_.insert({status.st_dev, status.st_ino}).second) return;  // seen: a loop or a second link
        DIR* stream = ::opendir(folder.c_str());
        if (stream == nullptr) {
            found.skipped.push_back({folder, std::strerror(errno)});
            return;
        }
        std::vector<std::string> names;
        // readdir returns null both at the end and on an error; errno, cleared beforehand, tells
        // them apart.
        errno = 0;
        while (const dirent* entry = ::readdir(stream)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        const int error = errno;
        ::closedir(stream);
        if (error != 0) {
            found.skipped.push_back({folder, std::strerror(error)});
            return;
        }
        // readdir promises no order. The stream is already closed, so deep nesting does not pile
        // up open descriptors.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::filesystem::path path = folder / name;
            struct stat entry {};
            // A dangling link is dropped without an entry in skipped.
            if (::stat(path.c_str(), &entry) != 0) continue;
            if (S_ISDIR(entry.st_mode)) {
                enter(path, entry);
            } else {
                found.files.push_back(path);
            }
        }
    }

private:
    std::set<FolderId> visited_;
};

}  // namespace

Found filesUnder(const std::filesystem::path& root)
{
    Walk walk;
    struct stat status {};
    if (::stat(root.c_str(), &status) != 0) {
        walk.found.skipped.push_back({root, std::strerror(errno)});
    } else if (S_ISDIR(status.st_mode)) {
        walk.enter(root, status);
    } else {
        walk.found.files.push_back(root);
    }
    return std::move(walk.found);
}

}  // namespace FolderWalk
