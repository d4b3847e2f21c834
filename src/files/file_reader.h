#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "core/expected.h"

// Every file the programs read (terms files, result files, dropped files, assignments) comes in
// here: regular files only, looked at without blocking, and never more than a bounded number of
// bytes, so that a device, a FIFO or an endless file cannot hang or exhaust either program.
namespace FileReader {

inline constexpr std::size_t kLargestFile = 16 * 1024 * 1024;

enum class Refusal {
    cannotOpen,  // missing, not allowed, ...: the system's words are in the reason
    folder,
    notRegular,  // FIFO, socket, character or block device
    tooLarge,
    readFailed,
};

struct ReadFailure {
    std::filesystem::path path;
    Refusal refusal;
    std::string reason;  // a phrase for "cannot read PATH: reason", e.g. "it is a folder"
};

// The whole file, when it is a regular file of at most limit bytes.
Expected<std::string, ReadFailure> readFile(const std::filesystem::path& path, std::size_t limit = kLargestFile);

// The first count bytes of a regular file of any size (fewer when it is shorter), to tell what kind
// of file one too large to read is.
Expected<std::string, ReadFailure> readStart(const std::filesystem::path& path, std::size_t count);

}  // namespace FileReader
