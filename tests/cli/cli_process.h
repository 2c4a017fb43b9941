#pragma once
// The real program run as a child process, for what only a process shows: its exit status, its
// standard output on a device, a file-size limit, its peak memory.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tovalune::test {

struct ProgramOutcome {
    int status;  // the exit status, or minus the signal that ended the process
    std::string err;
    long peakRssKb;  // as the kernel counts it, this process's size at the start included
};

// Runs tovalune-cli with args in folder, its standard input from /dev/null and its standard output
// into stdoutPath (truncated), and waits for it. Its standard error is captured. A file-size limit,
// when given, is set in the child with SIGXFSZ ignored, so that a write past it fails with EFBIG
// instead of killing the process. A child that could not be started gives status -1000.
inline ProgramOutcome RunProgram(const std::vector<std::string>& args,
                                 const std::filesystem::path& folder = ".",
                                 const std::string& stdoutPath = "/dev/null",
                                 std::optional<rlim_t> fileSizeLimit = std::nullopt) {
    std::vector<std::string> argvStrings{TOVALUNE_CLI_PATH};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argvStrings) argv.push_back(s.data());
    argv.push_back(nullptr);
    const std::string folderName = folder.string();

    int errPipe[2];
    if (::pipe2(errPipe, O_CLOEXEC) != 0) return {-1000, "pipe failed", 0};
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || ::chdir(folderName.c_str()) != 0) ::_exit(126);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        if (fileSizeLimit) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            ::sigaction(SIGXFSZ, &ignore, nullptr);
            const rlimit limit{*fileSizeLimit, *fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    std::string err;
    char buffer[4096];
    for (ssize_t got; (got = ::read(errPipe[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        err.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(errPipe[0]);
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid)
        return {-1000, "fork or wait failed", 0};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), err, usage.ru_maxrss};
}

}  // namespace tovalune::test
