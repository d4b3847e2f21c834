#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/expected.h"

// Every file the programs write (the result file, images, value tables, terms files) goes through
// here: the bytes go to a temporary file beside the target, which is then renamed over it, so that
// a reader never sees half a file and a failed write leaves the earlier file whole.
namespace FileWriter {

struct WriteFailure {
    std::filesystem::path path;
    std::string reason;  // the system's words for it
};

struct Written {
    std::filesystem::path path;
};

// Writes bytes to target. On failure no temporary is left behind and the earlier file is untouched.
Expected<Written, WriteFailure> writeFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace FileWriter
