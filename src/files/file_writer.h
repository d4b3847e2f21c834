#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expected.h"

// Every file the programs write (the result file, images, value tables, terms files) goes through
// here: the bytes go to a temporary file beside the target, which is then renamed over it, so that
// a reader never sees half a file and a failed write leaves the earlier file whole. A target that is
// a device or a FIFO (/dev/null, a pipe a program reads) is written into as it is, never replaced.
namespace FileWriter {

struct WriteFailure {
    std::filesystem::path path;
    std::string reason;  // the system's words for it, or what is wrong with the path
    // The outputs that are in place although a later one failed (see StagedFiles::commit).
    std::vector<std::filesystem::path> written = {};
};

struct Written {
    std::filesystem::path path;
};

struct Output {
    std::filesystem::path path;
    std::string_view bytes;
};

// Outputs whose bytes are complete in temporaries beside their targets, not yet in place. What is
// not committed is removed when the object goes.
class StagedFiles {
public:
    StagedFiles(StagedFiles&& other) noexcept;
    StagedFiles& operator=(StagedFiles&&) = delete;
    StagedFiles(const StagedFiles&) = delete;
    ~StagedFiles();

    // Puts every output in place, in order. When one fails, the temporaries left are removed and the
    // failure names the outputs already in place.
    Expected<std::vector<Written>, WriteFailure> commit();

    struct Staged {
        std::filesystem::path target;     // as given
        std::filesystem::path place;      // where the file goes: the target, or the file a link names
        std::filesystem::path temporary;  // empty once in place, and for a device or FIFO
        std::string_view bytes;
        int fd = -1;  // open on a device or FIFO, which is written into directly
    };

private:
    friend Expected<StagedFiles, WriteFailure> stageFiles(const std::vector<Output>& outputs);
    explicit StagedFiles(std::vector<Staged> staged) : staged_(std::move(staged)) {}
    std::vector<Staged> staged_;
};

// Looks at every output before anything is written: its folder is there, it is no folder, no
// other output is the same file, and its temporary can be created and written whole.
Expected<StagedFiles, WriteFailure> stageFiles(const std::vector<Output>& outputs);

// All outputs or, on a failure before the first is in place, none (the earlier files untouched and
// no temporary left behind).
Expected<std::vector<Written>, WriteFailure> writeFiles(const std::vector<Output>& outputs);

// Why target could not be written, looked at as stageFiles looks at it but without writing: its
// folder is there, it is no folder, a device or FIFO takes bytes. Nothing when it could be.
std::optional<WriteFailure> targetProblem(const std::filesystem::path& target);

// Two names of one file: the same path once links and "." are resolved, or the same file on disk.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// One output.
Expected<Written, WriteFailure> writeFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace FileWriter
