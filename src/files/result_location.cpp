#include "files/result_location.h"

#include <system_error>
#include <unistd.h>

namespace ResultLocation {

bool canCreateFilesIn(const std::filesystem::path& directory)
{
    std::error_code error;
    if (directory.empty() || !std::filesystem::is_directory(directory, error)) {
        return false;
    }
    // access() rather than a probe file: it answers from the same permission checks that creating
    // the file would meet (mode bits, ACL, read-only mounts) without leaving a trace in the folder,
    // which stays untouched when it is the one that gets the file. This program is never set-uid,
    // so the real ids that access() checks are the ones the write will use.
    return ::access(directory.c_str(), W_OK | X_OK) == 0;
}

Choice chooseDirectory(const Candidates& candidates, const WritableTest& canWrite)
{
    if (canWrite(candidates.programDirectory)) {
        return {candidates.programDirectory, Place::programDirectory};
    }
    if (!candidates.documentsDirectory.empty()) {
        std::error_code error;
        std::filesystem::create_directories(candidates.documentsDirectory, error);
        if (canWrite(candidates.documentsDirectory)) {
            return {candidates.documentsDirectory, Place::documentsDirectory};
        }
    }
    if (!candidates.homeDirectory.empty()) {
        return {candidates.homeDirectory, Place::homeDirectory};
    }
    if (!candidates.documentsDirectory.empty()) {
        return {candidates.documentsDirectory, Place::documentsDirectory};
    }
    return {candidates.programDirectory, Place::programDirectory};
}

}  // namespace ResultLocation
