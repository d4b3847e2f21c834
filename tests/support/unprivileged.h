#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Folders that a user cannot open or search, for any user: permissions keep everyone out but
// root, so a test that runs as root does what it checks in a child process that has dropped to the
// user and group "nobody" (65534) first; as any other user the child keeps its ids.
namespace fixtures {

inline constexpr uid_t kNobody = 65534;

// In the child: nobody, when root. False when the ids could not be dropped.
inline bool dropRoot()
{
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// dir searchable by others, so that the unprivileged child reaches it. False when a folder above it
// is closed to others (a temporary folder under a home folder), where the child cannot reach dir.
inline bool openToOthers(const std::string& dir)
{
    ::chmod(dir.c_str(), 0755);
    if (::geteuid() != 0) return true;
    for (std::string folder = dir; !folder.empty();) {
        struct stat status {};
        if (::stat(folder.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) return false;
        const std::size_t slash = folder.find_last_of('/');
        folder = slash == 0 || slash == std::string::npos ? std::string() : folder.substr(0, slash);
    }
    return true;
}

struct ChildOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// body's text, computed in a child process without root's rights. body must not use threads that
// the test's process started (a fork has only the thread that forked).
inline std::string unprivileged(const std::function<std::string()>& body)
{
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const std::string text = dropRoot() ? body() : std::string("cannot drop root's rights");
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(pipe[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    const std::string text = readAll(pipe[0]);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return text;
}

// A program run in folder without root's rights, its standard output and error captured.
inline ChildOutcome runUnprivileged(const std::vector<std::string>& arguments, const std::string& folder)
{
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::close(out[0]);
        ::close(err[0]);
        if (!dropRoot() || ::chdir(folder.c_str()) != 0) ::_exit(127);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    ChildOutcome outcome;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&outcome.out, &outcome.err};
    for (int open = 2; open > 0;) {
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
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
