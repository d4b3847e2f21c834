// writeResultFile where the directory is read-only or the disk fills up. Each fault is made in a
// child process, so that its mounts (in a mount namespace of its own) and its file size limit end
// with it; the child reports what the write returned and what the directory held afterwards.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/child_process.h"
#include "support/file_fixture.h"
#include "results/result_file.h"

namespace {

namespace fs = std::filesystem;

enum class Fault { readOnlyMount, noWritePermission, fullFileSystem, fileSizeLimit };

struct FaultCase {
    const char* name;
    Fault fault;
    int error;  // the errno whose words the failure has to carry
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

// What the child saw. An empty setupProblem means the fault was made.
struct Outcome {
    std::string setupProblem;
    bool written = false;
    std::string path;
    std::string reason;
    std::map<std::string, std::string> files;  // the directory afterwards, name to bytes
};

using fixtures::readBytes;

void putField(std::string& out, const std::string& field)
{
    out += std::to_string(field.size());
    out += '\n';
    out += field;
}

std::string takeField(std::istream& in)
{
    std::size_t size = 0;
    in >> size;
    in.get();
    std::string field(size, '\0');
    in.read(field.data(), static_cast<std::streamsize>(size));
    return field;
}

std::string serialize(const Outcome& o)
{
    std::string out;
    putField(out, o.setupProblem);
    putField(out, o.written ? "1" : "0");
    putField(out, o.path);
    putField(out, o.reason);
    putField(out, std::to_string(o.files.size()));
    for (const auto& [name, bytes] : o.files) {
        putField(out, name);
        putField(out, bytes);
    }
    return out;
}

Outcome deserialize(const std::string& text)
{
    std::istringstream in(text);
    Outcome o;
    o.setupProblem = takeField(in);
    o.written = takeField(in) == "1";
    o.path = takeField(in);
    o.reason = takeField(in);
    const std::size_t count = std::stoul(takeField(in));
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = takeField(in);
        o.files[name] = takeField(in);
    }
    return o;
}

std::string failed(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool writeProcFile(const char* path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

// Enters a user namespace in which the process's user is itself, with the rights to mount there.
std::string enterUserNamespace()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER) != 0) return failed("cannot enter a user namespace of its own");
    if (!writeProcFile("/proc/self/setgroups", "deny") ||
        !writeProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !writeProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
        return "cannot map the user into its user namespace";
    }
    return {};
}

// A tmpfs over dir, seen by this process alone, in a mount namespace of its own. Without the right
// to make one (not root, or root in a container without CAP_SYS_ADMIN) a user namespace may give it.
std::string mountPrivateTmpfs(const fs::path& dir, const char* options)
{
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) {
        if (std::string problem = enterUserNamespace(); !problem.empty()) return problem;
        if (::unshare(CLONE_NEWNS) != 0) return failed("cannot enter a mount namespace of its own");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return failed("cannot make the mounts private");
    }
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options) != 0) return failed("cannot mount a tmpfs");
    return {};
}

// Makes the fault around an earlier file in dir; returns why it could not, if it could not.
std::string makeFault(Fault fault, const fs::path& dir, const std::string& earlier)
{
    const auto writeEarlier = [&]() -> std::string {
        if (!ResultFile::writeResultFile(dir, earlier)) return "cannot write the earlier file";
        return {};
    };
    std::string problem;
    switch (fault) {
    case Fault::readOnlyMount:
        if (!(problem = mountPrivateTmpfs(dir, "size=1m")).empty() || !(problem = writeEarlier()).empty()) {
            return problem;
        }
        if (::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            return failed("cannot remount the tmpfs read-only");
        }
        return {};
    case Fault::noWritePermission:
        // Written by an ordinary user: root writes into a directory whatever its permissions say.
        if (!(problem = writeEarlier()).empty()) return problem;
        if (::chmod(dir.c_str(), 0555) != 0) return failed("cannot take away the write permission");
        return fixtures::becomeOrdinaryUser();
    case Fault::fullFileSystem:
        if (!(problem = mountPrivateTmpfs(dir, "size=64k")).empty()) return problem;
        return writeEarlier();
    case Fault::fileSizeLimit: {
        if (!(problem = writeEarlier()).empty()) return problem;
        // Past the limit a write fails with EFBIG instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return failed("cannot limit the file size");
        return {};
    }
    }
    return "unknown fault";
}

Outcome writeUnderFault(Fault fault, const fs::path& dir, const std::string& earlier, const std::string& bytes)
{
    Outcome o;
    o.setupProblem = makeFault(fault, dir, earlier);
    if (!o.setupProblem.empty()) return o;
    const auto result = ResultFile::writeResultFile(dir, bytes);
    o.written = result.ok();
    if (!result) {
        o.path = result.error().path.string();
        o.reason = result.error().reason;
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        o.files[entry.path().filename().string()] = readBytes(entry.path());
    }
    return o;
}

class ResultFileFault : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "karvex-fault-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(dir, fs::perms::owner_all, ignored);
        fs::remove_all(dir, ignored);
    }

    // Runs the write in a child process and hands back what it saw.
    Outcome inChild(Fault fault, const std::string& earlier, const std::string& bytes)
    {
        const auto report = fixtures::inChildProcess(
            [&] { return serialize(writeUnderFault(fault, dir, earlier, bytes)); });
        return report ? deserialize(*report) : Outcome{};
    }

    fs::path dir;
};

TEST_P(ResultFileFault, ReportsPathAndReasonAndKeepsTheEarlierFileWhole)
{
    const FaultCase& c = GetParam();
    std::string earlier;
    for (int i = 0; i < 100; ++i) earlier += "x[" + std::to_string(i) + "] = 1.00\r\n";
    // Larger than what the full tmpfs and the file size limit let through.
    const std::string bytes(256 * 1024, 'n');

    const Outcome o = inChild(c.fault, earlier, bytes);
    if (!o.setupProblem.empty()) {
        GTEST_SKIP() << "cannot make the fault here: " << o.setupProblem;
    }
    ASSERT_FALSE(o.written);
    EXPECT_EQ(o.path, (dir / " txtDFT.txt").string());
    EXPECT_EQ(o.reason, std::strerror(c.error));
    // The earlier file under its own name, whole, and no temporary file beside it.
    ASSERT_EQ(o.files.size(), 1u) << "a temporary file was left behind";
    ASSERT_EQ(o.files.count(" txtDFT.txt"), 1u);
    EXPECT_TRUE(o.files.at(" txtDFT.txt") == earlier) << "the earlier file was changed";
}

INSTANTIATE_TEST_SUITE_P(Faults, ResultFileFault,
                         ::testing::Values(FaultCase{"ReadOnlyMount", Fault::readOnlyMount, EROFS},
                                           FaultCase{"NoWritePermission", Fault::noWritePermission, EACCES},
                                           FaultCase{"FullFileSystem", Fault::fullFileSystem, ENOSPC},
                                           FaultCase{"FileSizeLimit", Fault::fileSizeLimit, EFBIG}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
