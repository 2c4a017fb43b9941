#include <windows.h>

#include <io.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>

#include "core/files/file_error.h"
#include "core/files/file_source.h"
#include "core/files/platform/windows_path.h"

namespace tovalune {
namespace {

constexpr std::size_t kLargestRead = std::size_t{1} << 30;

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

FileByteSource::FileByteSource(const std::string& path) : path_(path), handle_(0) {
    std::wstring wide;
    if (!platform::WideName(path, wide)) throw FileOpenError(path, LastSystemError());
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const std::error_code error = LastSystemError();
        // Windows refuses to open a folder this way and calls it access denied.
        const DWORD attributes = ::GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            throw FileOpenError(path, std::make_error_code(std::errc::is_a_directory));
        }
        throw FileOpenError(path, error);
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
}

FileByteSource::~FileByteSource() { ::CloseHandle(AsHandle(handle_)); }

std::size_t FileByteSource::Read(char* buffer, std::size_t size) {
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(size < kLargestRead ? size : kLargestRead);
    if (!::ReadFile(AsHandle(handle_), buffer, wanted, &got, nullptr)) {
        // The writer of a pipe closing it is the end of the bytes, not a failure.
        if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
        throw FileOpenError(path_, LastSystemError());
    }
    return got;
}

bool FileByteSource::Rewind() {
    if (::GetFileType(AsHandle(handle_)) != FILE_TYPE_DISK) return false;
    LARGE_INTEGER start{};
    return ::SetFilePointerEx(AsHandle(handle_), start, nullptr, FILE_BEGIN) != 0;
}

// Descriptors are the C runtime's: its 64-bit seek, its read that counts in unsigned int, and its
// failures in errno rather than in Windows' last error.
FdByteSource::FdByteSource(int fd, std::string name)
    : fd_(fd), name_(std::move(name)), start_(::_lseeki64(fd, 0, SEEK_CUR)) {}

std::size_t FdByteSource::Read(char* buffer, std::size_t size) {
    for (;;) {
        const int got = ::_read(fd_, buffer, static_cast<unsigned>(std::min(size, kLargestRead)));
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) throw FileOpenError(name_, {errno, std::generic_category()});
    }
}

bool FdByteSource::Rewind() { return start_ >= 0 && ::_lseeki64(fd_, start_, SEEK_SET) == start_; }

}  // namespace tovalune
