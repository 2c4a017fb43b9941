#pragma once
// Running part of a test in a forked child that changes what only a process of its own may: its
// user, or the file systems it sees. The child reports a text back through a pipe.

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tovalune::test {

inline constexpr int kChildCannotSetUp = 77;
inline constexpr uid_t kNobody = 65534;

// Runs setUp and then body in a child process. Returns what body returned, or nullopt when setUp
// said the child could not be set up (the caller skips the test then). An exception from body
// comes back as "exception: " and its what().
inline std::optional<std::string> RunInChild(const std::function<bool()>& setUp,
                                             const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "exception: pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0) return "exception: fork failed";
    if (pid == 0) {
        ::close(pipeFds[0]);
        if (!setUp()) ::_exit(kChildCannotSetUp);
        std::string text;
        try {
            text = body();
        } catch (const std::exception& e) {
            text = std::string("exception: ") + e.what();
        }
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t done = ::write(pipeFds[1], text.data() + at, text.size() - at);
            if (done <= 0) ::_exit(1);
            at += static_cast<std::size_t>(done);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kChildCannotSetUp) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "exception: the child failed";
    return text;
}

// For setUp: a normal user stays who they are; root becomes nobody, for whom file permissions
// apply.
inline bool BecomeNormalUser() {
    if (::geteuid() != 0) return true;
    return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// For setUp: makes folder read-only for this process alone, by a read-only bind mount in a mount
// namespace of its own (root may make one; a normal user only inside a user namespace).
// The working folder is entered again, so that relative names inside folder see the mount too.
inline bool MakeFolderReadOnly(const std::string& folder) {
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    const std::string workingFolder = std::filesystem::current_path().string();
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
               0 &&
           ::chdir(workingFolder.c_str()) == 0;
}

}  // namespace tovalune::test
