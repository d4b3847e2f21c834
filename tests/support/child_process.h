#pragma once

// Work done in a child process of its own, so that what it changes of its process (the user it
// runs as, its mounts, its limits) ends with it, whoever runs the tests. The child hands back the
// text its work returned; assertions belong in the parent, which reads it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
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
#include <vector>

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

// A program of its own (the command-line tool, which starts its own threads) run as the ordinary
// user in folder: its exit status and what it wrote on standard output and error. The program is
// opened before the child becomes that user, so that it runs wherever it was built, even below a
// folder closed to others (a build in root's home). The child says on standard error why it could
// not start the program, and ends with status 127.
struct ProgramOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline ProgramOutcome runAsOrdinaryUser(const std::vector<std::string>& arguments, const std::string& folder)
{
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::close(out[0]);
        ::close(err[0]);
        const auto fail = [](const std::string& why) {
            const std::string line = why + "\n";
            (void)!::write(2, line.data(), line.size());
            ::_exit(127);
        };
        const int program = ::open(arguments.at(0).c_str(), O_PATH | O_CLOEXEC);
        if (program < 0) fail("cannot open " + arguments[0] + ": " + std::strerror(errno));
        if (const std::string problem = becomeOrdinaryUser(); !problem.empty()) fail(problem);
        if (::chdir(folder.c_str()) != 0) fail("cannot enter " + folder + ": " + std::strerror(errno));
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execveat(program, "", argv.data(), environ, AT_EMPTY_PATH);
        fail("cannot run " + arguments[0] + ": " + std::strerror(errno));
    }
    ::close(out[1]);
    ::close(err[1]);
    ProgramOutcome outcome;
    pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&outcome.out, &outcome.err};
    for (int open = 2; open > 0;) {
        if (::poll(streams, 2, -1) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || streams[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(streams[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(streams[i].fd);
                streams[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

}  // namespace fixtures
