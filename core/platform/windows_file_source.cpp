/*
 * Reads a file's bytes in order through a Win32 handle that the constructor opens and the
 * destructor closes. Each Read goes on where the last one stopped, until it returns 0 or Rewind
 * goes back to the start.
 */
#include <windows.h>

#include "core/file_error.h"
#include "core/file_source.h"
#include "core/platform/windows_path.h"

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
        // Saved first, since the attribute query below may overwrite the last error.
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
    // ReadFile counts in 32 bits: a size of 4 GiB would become 0 and look like the end of the
    // file. A caller must therefore accept fewer bytes than it asked for and go on until 0.
    const DWORD wanted = static_cast<DWORD>(size < kLargestRead ? size : kLargestRead);
    if (!::ReadFile(AsHandle(handle_), buffer, wanted, &got, nullptr)) {
        // The writer of a pipe closing it is the end of the bytes, not a failure.
        if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
        throw FileOpenError(path_, LastSystemError());
    }
    return got;
}

bool FileByteSource::Rewind() {
    // A pipe or console has no start to return to, so false is given before anything is moved.
    if (::GetFileType(AsHandle(handle_)) != FILE_TYPE_DISK) return false;
    LARGE_INTEGER start{};
    return ::SetFilePointerEx(AsHandle(handle_), start, nullptr, FILE_BEGIN) != 0;
}

}  // namespace tovalune
