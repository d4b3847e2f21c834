#include "files/file_writer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace FileWriter {
namespace {

WriteFailure systemFailure(const std::filesystem::path& path, int error)
{
    return WriteFailure{path, std::strerror(error)};
}

// Writes all bytes to fd, retrying short writes.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

Expected<Written, WriteFailure> writeFile(const std::filesystem::path& target, std::string_view bytes)
{
    using Result = Expected<Written, WriteFailure>;
    // The temporary name is made unique with O_EXCL rather than mkstemp, so that the file gets the
    // permissions of a plain create (the umask applies).
    const std::filesystem::path directory = target.parent_path();
    const std::string name = target.filename().string();
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = (directory / (name + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp"))
                        .string();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        return Result::failure(systemFailure(target, errno));
    }

    int error = 0;
    if (!writeAll(fd, bytes)) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Result::failure(systemFailure(target, error));
    }
    return Written{target};
}

}  // namespace FileWriter
