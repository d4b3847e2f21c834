#pragma once

// Work done in a child process of its own, so that what it changes of its process (the user it
// runs as, its mounts, its limits) ends with it, whoever runs the tests. The child hands back the
// text its work returned; assertions belong in the parent, which reads it.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fixtures {

// The text the work returned in the child, or nothing (and a failure added) when the child did
// not finish its report.
inline std::optional<std::string> inChildProcess(const std::function<std::string()>& work)
{
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const std::string report = work();
        std::string_view rest = report;
        while (!rest.empty()) {
            const ssize_t n = ::write(channel[1], rest.data(), rest.size());
            if (n <= 0) ::_exit(2);
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[65536];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child process did not finish its report (status " << status << ")";
        return std::nullopt;
    }
    return report;
}

// The user and group "nobody", which a folder's permissions bind as they bind a student's account.
inline constexpr uid_t kOrdinaryUser = 65534;
inline constexpr gid_t kOrdinaryGroup = 65534;

// For the child of inChildProcess: a process of root becomes the ordinary user (without
// supplementary groups), since root reads and writes a folder whatever its permissions say; any
// other user already is one. Returns why it could not, or an empty text.
inline std::string becomeOrdinaryUser()
{
    if (::geteuid() != 0) return {};
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryGroup) != 0 || ::setuid(kOrdinaryUser) != 0) {
        return std::string("cannot become an ordinary user: ") + std::strerror(errno);
    }
    return {};
}

// Lets the ordinary user reach what lies in dir (a test's own folder, made for its owner alone).
inline void openToEveryone(const std::filesystem::path& dir)
{
    ::chmod(dir.c_str(), 0755);
}

}  // namespace fixtures
