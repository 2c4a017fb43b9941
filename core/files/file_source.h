#pragma once
// Files read as byte sources: one opened by its name, the one place where the core opens files
// to read, and a descriptor already open.

#include <cstdint>
#include <string>
#include <vector>

#include "core/text/text_reader.h"

namespace tovalune {

// The bytes of the file named path (UTF-8 on every system), read from its start. Throws
// FileOpenError naming path as given, with the system's reason, when the file cannot be opened
// (a folder gives the is-a-folder reason) or read. Rewind works on files, not on pipes or devices.
class FileByteSource final : public ByteSource {
  public:
    explicit FileByteSource(const std::string& path);
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    std::size_t Read(char* buffer, std::size_t size) override;
    bool Rewind() override;

  private:
    std::string path_;
    std::intptr_t handle_;  // a descriptor on POSIX systems, a HANDLE on Windows
};

// A file descriptor that is already open (standard input, say), read from where it stands; it
// stays open. name is the file as the user gave it, for FileOpenError. A file named by its path
// is read through FileByteSource.
class FdByteSource : public ByteSource {
  public:
    FdByteSource(int fd, std::string name);

    std::size_t Read(char* buffer, std::size_t size) override;
    bool Rewind() override;

  private:
    int fd_;
    std::string name_;
    long long start_;  // the offset reading started at, or -1 when the file cannot seek
};

// The whole of the file named path, as FileByteSource reads it (and throws).
inline std::string ReadWholeFile(const std::string& path) {
    FileByteSource source(path);
    std::string bytes;
    std::vector<char> buffer(std::size_t{1} << 16);
    for (std::size_t got; (got = source.Read(buffer.data(), buffer.size())) > 0;) {
        bytes.append(buffer.data(), got);
    }
    return bytes;
}

}  // namespace tovalune
