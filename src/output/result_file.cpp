/*
 * Builds the text of a result file in memory and puts it on disk in one step. resultFileText lays
 * out three header lines and two indexed listings, and writeResultFile sends the finished bytes to
 * a temporary file that is renamed over the target. Until that rename a file already at the target
 * keeps its content, and a failure is reported with the target's path and the system's message.
 */
#include "output/result_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ResultFile {
namespace {

// ResultFileReader refuses lines that end in anything else.
constexpr const char* kLineEnd = "\r\n";

void appendLines(std::string& out, const char* name, std::int16_t count, const Sequence& values,
                 const NumberText::NumberSettings& settings)
{
    for (std::int16_t i = 0; i < count; ++i) {
        out += name;
        out += '[';
        out += NumberText::integerText(i);
        out += "] = ";
        // Appends straight to out, which spares a temporary string for each line.
        NumberText::appendFixed(out, values[i], 2, settings);
        out += kLineEnd;
    }
}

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
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string resultFileText(const HeaderTexts& header, std::int16_t noOfSample, const Sequence& x, const Sequence& f,
                           const NumberText::NumberSettings& settings)
{
    // Keeps the loops within the sequences; a negative count gives empty listings. The header's
    // own sample text is printed as given and is not adjusted to match.
    const std::int16_t count = std::clamp<std::int16_t>(noOfSample, 0, kCapacity);
    std::string out;
    // An estimate only: 40 bytes per sample cover one x line and one F line of about 20 each.
    // Longer text merely reallocates.
    out.reserve(96 + header.equation.size() + static_cast<std::size_t>(count) * 40);
    // These labels, with their uneven spacing, and their order are what ResultFileReader expects,
    // so a change has to be made on both sides.
    out += "Equation : " + header.equation + kLineEnd;
    out += "sampling Frequency: " + header.samplingFrequency + kLineEnd;
    out += "No of sample : " + header.noOfSample + kLineEnd;
    out += kLineEnd;
    out += kLineEnd;
    appendLines(out, "x", count, x, settings);
    out += kLineEnd;
    out += kLineEnd;
    appendLines(out, "F", count, f, settings);
    return out;
}

Expected<Written, WriteFailure> writeResultFile(const std::filesystem::path& directory, std::string_view bytes)
{
    using Result = Expected<Written, WriteFailure>;
    const std::filesystem::path target = directory / kFileName;
    // The temporary name is made unique with O_EXCL rather than mkstemp, so that the file gets the
    // permissions of a plain create (the umask applies).
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // Placed in the target's own directory because rename cannot move a file across file
        // systems.
        temporary = (directory / (std::string(kFileName) + "." + std::to_string(::getpid()) + "." +
                                  std::to_string(attempt) + ".tmp"))
                        .string();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already in use is worth another attempt. Other errors, such as a missing
        // directory, end the loop with errno intact for the report below.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        return Result::failure(systemFailure(target, errno));
    }

    // Holds the first error, and later steps run or report only while it is 0.
    int error = 0;
    if (!writeAll(fd, bytes)) error = errno;
    // Closed even after a failed write so that the descriptor is not leaked. Close itself can
    // report a delayed write error, so it has to succeed before the rename.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    // The error was saved beforehand, so whatever unlink does to errno cannot change the message.
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Result::failure(systemFailure(target, error));
    }
    return Written{target};
}

}  // namespace ResultFile
