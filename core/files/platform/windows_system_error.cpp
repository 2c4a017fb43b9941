// System errors on Windows are the codes of GetLastError().

#include <windows.h>

#include <cerrno>

#include "core/files/platform/system_error.h"
#include "core/files/platform/windows_path.h"
#include "core/text/core_messages.h"

namespace tovalune {

// Call this right after the failing call, because a later system call may overwrite the thread's
// last error.
std::error_code LastSystemError() {
    return {static_cast<int>(::GetLastError()), std::system_category()};
}

namespace platform {
namespace {

// The system's own text for code, in the user's language; without its closing line break.
std::string SystemText(DWORD code) {
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
    // text, hence the cast; LocalFree must release it. Placeholders such as %1 stay as they are,
    // since no arguments are passed.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || text == nullptr) return SystemErrorNumberReason(code);
    std::wstring_view view(text, length);
    // Only the view shrinks: "Denied.\r\n" becomes "Denied.", while text still holds the address
    // to free.
    while (!view.empty() && (view.back() == L'\r' || view.back() == L'\n' || view.back() == L' ')) {
        view.remove_suffix(1);
    }
    // Converted before LocalFree, as view points into that buffer.
    std::string utf8 = Utf8Text(view);
    ::LocalFree(text);
    return utf8;
}

}  // namespace

// Codes with an errno counterpart go through ErrnoReason, so access reaches the wording:
// ERROR_HANDLE_DISK_FULL becomes ENOSPC. Sharing and lock violations get their own fixed reason,
// and other codes get the system's text, where access plays no part.
std::string SystemErrorReason(int code, FileAccess access) {
    switch (static_cast<DWORD>(code)) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ErrnoReason(ENOENT, access);
        case ERROR_ACCESS_DENIED:
            return ErrnoReason(EACCES, access);
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return std::string(kInUseByAnotherProgramReason);
        case ERROR_WRITE_PROTECT:
            return ErrnoReason(EROFS, access);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ErrnoReason(ENOSPC, access);
        case ERROR_FILE_TOO_LARGE:
            return ErrnoReason(EFBIG, access);
        case ERROR_FILENAME_EXCED_RANGE:
            return ErrnoReason(ENAMETOOLONG, access);
        case ERROR_DIRECTORY:
            return ErrnoReason(ENOTDIR, access);
        default:
            return SystemText(static_cast<DWORD>(code));
    }
}

}  // namespace platform
}  // namespace tovalune
