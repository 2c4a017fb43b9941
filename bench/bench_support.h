#pragma once
// What both benchmarks share: a scratch folder, the copies they are measured against, best-of
// timing, the peak memory of a forked child, and one printed line per figure.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "tests/support/test_files.h"

namespace tovalune::bench {

// A fresh folder under the system's temporary folder, removed with everything in it: the tests'.
using ScratchFolder = test::TempFolder;

inline void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0) throw std::runtime_error("write failed");
        data += done;
        size -= static_cast<std::size_t>(done);
    }
}

inline void WriteWhole(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path);
    WriteAll(fd, bytes.data(), bytes.size());
    ::close(fd);
}

// The baseline of every ratio: the finished bytes copied as cp copies them (in the kernel, with
// copy_file_range, into a new file), and for a durable copy then flushed to disk with fsync, as a
// safe save must.
inline void CopyFile(const std::string& from, const std::string& to, bool sync) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) throw std::runtime_error("cannot open " + from);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) throw std::runtime_error("cannot create " + to);
    for (;;) {
        const ssize_t done = ::copy_file_range(in, nullptr, out, nullptr, std::size_t{1} << 30, 0);
        if (done < 0) throw std::runtime_error("copy_file_range failed");
        if (done == 0) break;
    }
    if (sync && ::fsync(out) != 0) throw std::runtime_error("fsync failed");
    ::close(out);
    ::close(in);
}

inline double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Best {
    double seconds = std::numeric_limits<double>::infinity();
    void Add(double s) { seconds = std::min(seconds, s); }
};

// Runs the command line as tovalune-cli would; a failure ends the benchmark, as no figure of a
// failed run means anything.
inline void RunCommand(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    if (Run(args, out, err) != 0) throw std::runtime_error("the command failed: " + err.str());
}

struct Memory {
    long baselineKiB = 0;  // resident before the work starts
    long peakKiB = 0;      // the highest resident size of the child
};

inline long ResidentKiB() {
    long pages = 0;
    long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Runs work in a forked child, so that its peak is its own and not the benchmark's; the child
// sends its resident size before the work through a pipe.
inline Memory MeasureInChild(const std::function<void()>& work) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(pipeFds[0]);
        const long baseline = ResidentKiB();
        const bool sent = ::write(pipeFds[1], &baseline, sizeof baseline) == sizeof baseline;
        int status = sent ? 0 : 3;
        try {
            work();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            status = 2;
        }
        ::_exit(status);
    }
    ::close(pipeFds[1]);
    Memory memory;
    if (::read(pipeFds[0], &memory.baselineKiB, sizeof memory.baselineKiB) !=
        sizeof memory.baselineKiB) {
        memory.baselineKiB = 0;
    }
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the measured child failed");
    }
    memory.peakKiB = usage.ru_maxrss;
    return memory;
}

// One figure per line, its label padded so that the values stand in one column.
inline void Print(const std::string& label, const std::string& value) {
    std::printf("%-48s %s\n", (label + ":").c_str(), value.c_str());
}

inline std::string Fixed(double value, int decimals, const std::string& unit = "") {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f%s", decimals, value, unit.c_str());
    return text;
}

inline std::string RatioWithAim(double ratio, double aim) {
    return Fixed(ratio, 2) + "  (aim: at most " + Fixed(aim, 2) +
           (ratio <= aim ? ", met)" : ", missed)");
}

inline double MiB(double bytes) { return bytes / (1024.0 * 1024.0); }

inline std::string MiBWithAim(double bytes, double aimBytes) {
    return Fixed(MiB(bytes), 1, " MiB") + "  (aim: at most " + Fixed(MiB(aimBytes), 1, " MiB") +
           (bytes <= aimBytes ? ", met)" : ", missed)");
}

// The command's time against a plain and a durable copy of copyFrom: best of rounds, the three
// taken in turn so that a slow spell of the machine hits them alike.
struct Timings {
    double command;
    double plain;
    double durable;
};

inline Timings TimeAgainstCopy(const std::vector<std::string>& command, const std::string& out,
                               const std::string& copyFrom, const std::string& copyTo, int rounds) {
    Best run;
    Best plain;
    Best durable;
    for (int round = 0; round < rounds; ++round) {
        // Every run writes a new file, so that none pays for freeing an old one.
        std::filesystem::remove(out);
        run.Add(SecondsOf([&command] { RunCommand(command); }));
        std::filesystem::remove(copyTo);
        plain.Add(SecondsOf([&] { CopyFile(copyFrom, copyTo, false); }));
        std::filesystem::remove(copyTo);
        durable.Add(SecondsOf([&] { CopyFile(copyFrom, copyTo, true); }));
    }
    return {run.seconds, plain.seconds, durable.seconds};
}

// command is what was timed ("make -o"), copied what the copy copied ("the UST"); the aim is for
// the durable copy, which does what a safe save cannot leave out.
inline void PrintTimings(const std::string& command, const std::string& copied, const Timings& t,
                         double aim) {
    Print(command + " (read, work, save with fsync)", Fixed(t.command, 3, " s"));
    Print("plain copy of " + copied + " (as cp)", Fixed(t.plain, 3, " s"));
    Print("durable copy of " + copied + " (as cp, then fsync)", Fixed(t.durable, 3, " s"));
    Print("time, " + command + " / plain copy", Fixed(t.command / t.plain, 2));
    Print("time, " + command + " / durable copy", RatioWithAim(t.command / t.durable, aim));
}

// The peak of the child that ran the command, against the sizes it read and wrote.
inline void PrintMemory(const Memory& memory, const std::string& input, double inputBytes,
                        const std::string& output, double outputBytes, double aimBytes) {
    const double peak = static_cast<double>(memory.peakKiB) * 1024.0;
    Print("memory before the work (child)",
          Fixed(MiB(static_cast<double>(memory.baselineKiB) * 1024.0), 1, " MiB"));
    Print("memory peak (child)", MiBWithAim(peak, aimBytes));
    Print("memory, peak / " + input + " size", Fixed(peak / inputBytes, 2));
    Print("memory, peak / " + output + " size", Fixed(peak / outputBytes, 2));
}

// main of a benchmark: a failure is one line on stderr and exit status 1; figures never fail.
inline int Guarded(const char* program, int (*benchmark)()) {
    try {
        return benchmark();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return 1;
    }
}

}  // namespace tovalune::bench
