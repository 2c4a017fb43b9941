#include "core/files/platform/windows_path.h"

#include <windows.h>

#include <climits>

#include "core/text/unicode.h"

namespace tovalune::platform {

bool WideName(std::string_view utf8, std::wstring& wide) {
    wide.clear();
    if (utf8.empty()) return true;
    if (utf8.size() > INT_MAX) {
        ::SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    const int size = static_cast<int>(utf8.size());
    const int length =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0) return false;
    wide.resize(static_cast<std::size_t>(length));
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(),
                                 length) == length;
}

std::string Utf8Text(std::wstring_view wide) {
    // wchar_t is a UTF-16 unit on Windows.
    return Utf8FromUtf16({reinterpret_cast<const char16_t*>(wide.data()), wide.size()});
}

}  // namespace tovalune::platform
