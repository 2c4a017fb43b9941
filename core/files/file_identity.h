#pragma once
// Telling whether two names lead to one file, and what kind of thing a name leads to.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/files/file_error.h"

namespace tovalune {

enum class FileKind { regular, folder, other };  // other: a device, a FIFO, a socket

// What a name leads to, links followed. identity is the same for every name of one file (device
// and inode on POSIX systems; volume serial number and file ID on Windows), or nullopt where the
// system gives none (a Windows device such as NUL).
struct FileFacts {
    FileKind kind;
    std::optional<std::pair<std::uint64_t, std::uint64_t>> identity;
};

// The facts of what path (UTF-8) names, links followed; nullopt when nothing is there or it
// cannot be looked up (the act that follows then reports why).
std::optional<FileFacts> FactsOf(const std::string& path);

// The facts of what standard input or standard output is; nullopt when it is closed or cannot be
// looked at.
std::optional<FileFacts> FactsOfStandardInput();
std::optional<FileFacts> FactsOfStandardOutput();

// A file that a piece of work reads, and what it is to that work.
struct InputFile {
    std::string path;  // ignored for standard input
    FileFault role;    // FileFault::recordingList, headerTemplate or bodyTemplate
    bool standardInput = false;
};

// The facts of what input is, as FactsOf or FactsOfStandardInput give them.
std::optional<FileFacts> FactsOfInput(const InputFile& input);

}  // namespace tovalune
