/*
 * Reads bytes straight from POSIX descriptors, one source opening a path itself, the other handed
 * a descriptor. Both repeat a read that a signal interrupted, return 0 at the end of the data and
 * throw FileOpenError on other failures.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/files/file_error.h"
#include "core/files/file_source.h"

namespace tovalune {

FileByteSource::FileByteSource(const std::string& path) : path_(path), handle_(-1) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileOpenError(path, LastSystemError());
    struct stat st {};
    // A folder opens read-only without error, so it is refused here. The descriptor is closed by
    // hand because a constructor that throws runs no destructor.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw FileOpenError(path, std::make_error_code(std::errc::is_a_directory));
    }
    handle_ = fd;
}

FileByteSource::~FileByteSource() { ::close(static_cast<int>(handle_)); }

std::size_t FileByteSource::Read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), buffer, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) throw FileOpenError(path_, LastSystemError());
    }
}

bool FileByteSource::Rewind() { return ::lseek(static_cast<int>(handle_), 0, SEEK_SET) == 0; }

// A pipe cannot seek, so start_ becomes -1 and Rewind returns false; a file handed over at offset
// 100 rewinds to 100.
FdByteSource::FdByteSource(int fd, std::string name)
    : fd_(fd), name_(std::move(name)), start_(::lseek(fd, 0, SEEK_CUR)) {}

std::size_t FdByteSource::Read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        // A folder opens but cannot be read.
        if (errno != EINTR) throw FileOpenError(name_, LastSystemError());
    }
}

bool FdByteSource::Rewind() { return start_ >= 0 && ::lseek(fd_, start_, SEEK_SET) == start_; }

}  // namespace tovalune
