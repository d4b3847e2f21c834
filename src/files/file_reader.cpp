/*
 * Reads a regular file into memory, whole or just its start, and turns a failure into a
 * ReadFailure with a Refusal and a phrase. Both readers open without blocking, inspect the open
 * descriptor, and only then read. readFile enforces its limit while reading, whereas readStart
 * stops at the count asked for, whatever the file's size.
 */
#include "files/file_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileReader {
namespace {

using Result = Expected<std::string, ReadFailure>;

Result refuse(const std::filesystem::path& path, Refusal refusal, std::string reason)
{
    return Result::failure(ReadFailure{path, refusal, std::move(reason)});
}

std::string kindOf(mode_t mode)
{
    if (S_ISFIFO(mode)) return "it is a FIFO (named pipe), not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    return "it is not a regular file";
}

// Owns one descriptor, so every early return closes it. Copying is deleted because two owners
// would close the same number twice; a negative number, from a failed open, is left alone.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

Result readFile(const std::filesystem::path& path, std::size_t limit)
{
    // O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting for one; the
    // descriptor is looked at before anything is read from it.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        // Saved because the stat below may overwrite errno, and the last return still needs the
        // error of the open.
        const int error = errno;
        if (error == EISDIR) return refuse(path, Refusal::folder, "it is a folder, not a file");
        struct stat status {};
        if (error == ENXIO && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
            return refuse(path, Refusal::notRegular, kindOf(status.st_mode));  // a socket
        }
        return refuse(path, Refusal::cannotOpen, std::strerror(error));
    }
    struct stat status {};
    // Asks the descriptor, not the path, so the checks hold for the very file read below even if
    // the name is replaced meanwhile.
    if (::fstat(file.get(), &status) != 0) return refuse(path, Refusal::cannotOpen, std::strerror(errno));
    if (S_ISDIR(status.st_mode)) return refuse(path, Refusal::folder, "it is a folder, not a file");
    if (!S_ISREG(status.st_mode)) return refuse(path, Refusal::notRegular, kindOf(status.st_mode));
    const std::string tooLarge = "it is larger than " + std::to_string(limit / (1024 * 1024)) + " MiB";
    if (static_cast<std::uintmax_t>(status.st_size) > limit) return refuse(path, Refusal::tooLarge, tooLarge);
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);

    // The reported size is only a hint (files under /proc report 0, a file may grow while it is
    // read): read in blocks until the end, or until one byte past the limit.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size) + 1);
    constexpr std::size_t kBlock = 64 * 1024;
    while (bytes.size() <= limit) {
        const std::size_t before = bytes.size();
        // With a limit of 100000, a full first block of 65536 leaves a want of 34465. Reaching
        // 100001 bytes ends the loop in a refusal, while a file of exactly 100000 gets one more
        // read, of one byte, which returns 0.
        const std::size_t want = std::min(kBlock, limit + 1 - before);
        bytes.resize(before + want);
        const ssize_t n = ::read(file.get(), bytes.data() + before, want);
        if (n < 0) {
            if (errno == EINTR) {
                // Takes back the unfilled block, which would otherwise stay in the result as zero
                // bytes.
                bytes.resize(before);
                continue;
            }
            return refuse(path, Refusal::readFailed, std::strerror(errno));
        }
        bytes.resize(before + static_cast<std::size_t>(n));
        if (n == 0) return bytes;
    }
    return refuse(path, Refusal::tooLarge, tooLarge);
}

Result readStart(const std::filesystem::path& path, std::size_t count)
{
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return refuse(path, Refusal::cannotOpen, std::strerror(errno));
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return refuse(path, Refusal::cannotOpen, std::strerror(errno));
    // A folder is refused here as notRegular, with kindOf's last phrase, where readFile answers
    // Refusal::folder.
    if (!S_ISREG(status.st_mode)) return refuse(path, Refusal::notRegular, kindOf(status.st_mode));
    std::string bytes(count, '\0');
    std::size_t have = 0;
    while (have < count) {
        const ssize_t n = ::read(file.get(), bytes.data() + have, count - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(path, Refusal::readFailed, std::strerror(errno));
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    // Drops the zero bytes never filled when the file ends before count.
    bytes.resize(have);
    return bytes;
}

}  // namespace FileReader
