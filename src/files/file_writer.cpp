#include "files/file_writer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace FileWriter {
namespace {

using Stage = Expected<StagedFiles, WriteFailure>;
using Commit = Expected<std::vector<Written>, WriteFailure>;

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

// Writes and closes fd; the first error on the way, or 0.
int writeAndClose(int fd, std::string_view bytes)
{
    int error = 0;
    if (!writeAll(fd, bytes)) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

std::filesystem::path folderOf(const std::filesystem::path& path)
{
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Where an output goes and how: a temporary renamed over the place, or written straight into a
// device or FIFO (fd open); the reason when it cannot be written at all.
struct Destination {
    std::filesystem::path place;
    int fd = -1;
};

Expected<Destination, WriteFailure> destinationOf(const std::filesystem::path& target)
{
    using Result = Expected<Destination, WriteFailure>;
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        const int error = errno;
        struct stat folder {};
        if (error != ENOENT) return Result::failure(systemFailure(target, error));
        if (::stat(folderOf(target).c_str(), &folder) != 0) return Result::failure(systemFailure(target, errno));
        if (!S_ISDIR(folder.st_mode)) return Result::failure(systemFailure(target, ENOTDIR));
        return Destination{target};
    }
    if (S_ISDIR(status.st_mode)) return Result::failure(WriteFailure{target, "it is a folder, not a file"});
    if (S_ISREG(status.st_mode)) {
        // A link to a file: the file is replaced, the link stays.
        std::error_code ignored;
        const bool link = std::filesystem::is_symlink(target, ignored);
        return Destination{link ? std::filesystem::canonical(target, ignored) : target};
    }
    if (S_ISSOCK(status.st_mode)) return Result::failure(WriteFailure{target, "it is a socket, not a file"});
    if (S_ISBLK(status.st_mode)) return Result::failure(WriteFailure{target, "it is a disk device, not a file"});
    // A character device or a FIFO; O_NONBLOCK so that a FIFO nobody reads refuses instead of waiting.
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENXIO && S_ISFIFO(status.st_mode)) {
            return Result::failure(WriteFailure{target, "no program reads from the FIFO (named pipe)"});
        }
        return Result::failure(systemFailure(target, errno));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return Destination{target, fd};
}

// A temporary beside place holding bytes, or the reason there is none (and no temporary).
Expected<std::filesystem::path, WriteFailure> writeTemporary(const std::filesystem::path& target,
                                                            const std::filesystem::path& place,
                                                            std::string_view bytes)
{
    using Result = Expected<std::filesystem::path, WriteFailure>;
    // The temporary name is made unique with O_EXCL rather than mkstemp, so that the file gets the
    // permissions of a plain create (the umask applies).
    const std::filesystem::path folder = folderOf(place);
    const std::string name = place.filename().string();
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = folder / (name + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp");
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        // The folder is there (destinationOf looked): a file system such as /proc takes no new files.
        if (errno == ENOENT) return Result::failure(WriteFailure{target, "the folder " + folder.string() +
                                                                              " does not take new files"});
        return Result::failure(systemFailure(target, errno));
    }
    if (const int error = writeAndClose(fd, bytes); error != 0) {
        ::unlink(temporary.c_str());
        return Result::failure(systemFailure(target, error));
    }
    return temporary;
}

void discard(StagedFiles::Staged& staged)
{
    if (!staged.temporary.empty()) ::unlink(staged.temporary.c_str());
    staged.temporary.clear();
}

}  // namespace

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    // Absolute first: a relative name of a file not yet there has no existing part to resolve.
    const auto resolved = [](const std::filesystem::path& path) {
        std::error_code ignored;
        return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
    };
    if (resolved(a) == resolved(b)) return true;
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}


StagedFiles::StagedFiles(StagedFiles&& other) noexcept : staged_(std::move(other.staged_))
{
    other.staged_.clear();
}

StagedFiles::~StagedFiles()
{
    for (Staged& staged : staged_) {
        discard(staged);
        if (staged.fd >= 0) ::close(staged.fd);
    }
}

namespace {

// Which earlier output is the same file as each, as sameFile tells, each name resolved and looked
// at once: a command that writes a thousand files does not compare each pair.
class EarlierOutputs {
public:
    std::optional<std::filesystem::path> sameAs(const std::filesystem::path& path)
    {
        std::error_code ignored;
        const std::filesystem::path resolved =
            std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
        if (const auto found = byName_.find(resolved); found != byName_.end()) return found->second;
        struct stat status {};
        const bool there = ::stat(path.c_str(), &status) == 0;
        if (there) {
            if (const auto found = byFile_.find({status.st_dev, status.st_ino}); found != byFile_.end()) {
                return found->second;
            }
            byFile_.emplace(std::make_pair(status.st_dev, status.st_ino), path);
        }
        byName_.emplace(resolved, path);
        return std::nullopt;
    }

private:
    std::map<std::filesystem::path, std::filesystem::path> byName_;
    std::map<std::pair<dev_t, ino_t>, std::filesystem::path> byFile_;
};

}  // namespace

Stage stageFiles(const std::vector<Output>& outputs)
{
    StagedFiles files({});
    EarlierOutputs earlier;
    for (const Output& output : outputs) {
        if (const auto same = earlier.sameAs(output.path)) {
            return Stage::failure(WriteFailure{output.path, "it is the same file as " + same->string()});
        }
        auto destination = destinationOf(output.path);
        if (!destination) return Stage::failure(destination.error());
        files.staged_.push_back({output.path, destination->place, {}, output.bytes, destination->fd});
        if (destination->fd >= 0) continue;
        auto temporary = writeTemporary(output.path, destination->place, output.bytes);
        if (!temporary) return Stage::failure(temporary.error());
        files.staged_.back().temporary = std::move(temporary.value());
    }
    return files;
}

Commit StagedFiles::commit()
{
    std::vector<Written> written;
    const auto fail = [&](const Staged& staged, int error) {
        WriteFailure failure = systemFailure(staged.target, error);
        for (const Written& done : written) failure.written.push_back(done.path);
        for (Staged& left : staged_) discard(left);
        return Commit::failure(std::move(failure));
    };
    // Devices first: a full one fails before any file is in place.
    for (Staged& staged : staged_) {
        if (staged.fd < 0) continue;
        const int error = writeAndClose(staged.fd, staged.bytes);
        staged.fd = -1;
        if (error != 0) return fail(staged, error);
        written.push_back({staged.target});
    }
    for (Staged& staged : staged_) {
        if (staged.temporary.empty()) continue;
        if (::rename(staged.temporary.c_str(), staged.place.c_str()) != 0) return fail(staged, errno);
        staged.temporary.clear();
        written.push_back({staged.target});
    }
    return written;
}

Commit writeFiles(const std::vector<Output>& outputs)
{
    auto staged = stageFiles(outputs);
    if (!staged) return Commit::failure(staged.error());
    return staged.value().commit();
}

std::optional<WriteFailure> targetProblem(const std::filesystem::path& target)
{
    const auto destination = destinationOf(target);
    if (!destination) return destination.error();
    if (destination->fd >= 0) ::close(destination->fd);
    return std::nullopt;
}

Expected<Written, WriteFailure> writeFile(const std::filesystem::path& target, std::string_view bytes)
{
    auto written = writeFiles({{target, bytes}});
    if (!written) return Expected<Written, WriteFailure>::failure(written.error());
    return written->front();
}

}  // namespace FileWriter
