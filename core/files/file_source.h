#pragma once
// A file opened by its name for reading, the one place where the core opens files to read.

#include <cstdint>
#include <string>
#include <vector>

#include "core/files/text_reader.h"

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
