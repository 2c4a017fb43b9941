#pragma once
// The real program run as a child process, for what only a process shows: its exit status, its
// standard output on a device, a file-size limit, its peak memory.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// What a child reads on standard input through a pipe: piece again and again, size bytes in all.
struct PipedInput {
    std::string piece;
    std::size_t size;
};

// A child that reads on without end is stopped by its processor time, as a failure of the test.
inline constexpr rlim_t kChildCpuSeconds = 120;

// Runs tovalune-cli with args in folder, its standard input from /dev/null (or a pipe fed with
// input) and its standard output into stdoutPath (truncated), and waits for it. Its standard
// error is captured. A file-size limit, when given, is set in the child with SIGXFSZ ignored, so
// that a write past it fails with EFBIG instead of killing the process; an address-space limit
// makes the child run out of memory early. A child that could not be started gives status -1000.
inline ProgramOutcome RunProgram(const std::vector<std::string>& args,
                                 const std::filesystem::path& folder = ".",
                                 const std::string& stdoutPath = "/dev/null",
                                 std::optional<rlim_t> fileSizeLimit = std::nullopt,
                                 const std::optional<PipedInput>& input = std::nullopt,
                                 std::optional<rlim_t> addressSpaceLimit = std::nullopt) {
    std::vector<std::string> argvStrings{TOVALUNE_CLI_PATH};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argvStrings) argv.push_back(s.data());
    argv.push_back(nullptr);
    const std::string folderName = folder.string();
    // Under AddressSanitizer freed memory is kept back for a while (256 MB by default), which
    // would count into the peak of a child that frees as it goes; a little is enough for it.
    std::vector<std::string> envStrings;
    bool asanOptions = false;
    for (char** e = environ; *e != nullptr; ++e) {
        envStrings.emplace_back(*e);
        if (envStrings.back().starts_with("ASAN_OPTIONS=")) {
            envStrings.back() += ":quarantine_size_mb=8";
            asanOptions = true;
        }
    }
    if (!asanOptions) envStrings.emplace_back("ASAN_OPTIONS=quarantine_size_mb=8");
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    int errPipe[2];
    if (::pipe2(errPipe, O_CLOEXEC) != 0) return {-1000, "pipe failed", 0};
    int inPipe[2] = {-1, -1};
    if (input && ::pipe2(inPipe, O_CLOEXEC) != 0) return {-1000, "pipe failed", 0};
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || ::chdir(folderName.c_str()) != 0) ::_exit(126);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        if (input) ::dup2(inPipe[0], STDIN_FILENO);
        const rlimit cpu{kChildCpuSeconds, kChildCpuSeconds};
        ::setrlimit(RLIMIT_CPU, &cpu);
        if (addressSpaceLimit) {
            const rlimit limit{*addressSpaceLimit, *addressSpaceLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        if (fileSizeLimit) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            ::sigaction(SIGXFSZ, &ignore, nullptr);
            const rlimit limit{*fileSizeLimit, *fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    if (input) {
        ::close(inPipe[0]);
        // The child may stop reading early: its end closed is then no reason to stop the test.
        struct sigaction ignore {};
        struct sigaction former {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &former);
        std::string block;  // the piece repeated, so that few writes carry it
        while (block.size() < (std::size_t{1} << 16)) block += input->piece;
        for (std::size_t sent = 0; sent < input->size;) {
            const std::size_t at = sent % input->piece.size();
            const std::size_t n = std::min(block.size() - at, input->size - sent);
            const ssize_t done = ::write(inPipe[1], block.data() + at, n);
            if (done < 0 && errno == EINTR) continue;
            if (done <= 0) break;
            sent += static_cast<std::size_t>(done);
        }
        ::close(inPipe[1]);
        ::sigaction(SIGPIPE, &former, nullptr);
    }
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
