#include "core/files/platform/windows_path.h"

#include <windows.h>

#include <optional>

#include "core/text/unicode.h"

namespace tovalune::platform {
namespace {

bool StartsWith(const std::wstring& text, std::wstring_view start) {
    return text.compare(0, start.size(), start) == 0;
}

// The whole path of name with "." and ".." resolved and separators made the system's own;
// nothing when the system cannot make it whole.
std::optional<std::wstring> FullName(const std::wstring& name) {
    const DWORD room = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (room == 0) return std::nullopt;
    std::wstring full(room, L'\0');
    const DWORD length = ::GetFullPathNameW(name.c_str(), room, full.data(), nullptr);
    if (length == 0 || length >= room) return std::nullopt;
    full.resize(length);
    return full;
}

}  // namespace

// The whole path of a name too long for the system's plain form, with the prefix that lifts the
// limit; the name itself otherwise. The prefix turns off the system's own clean-up of the path
// (separators, "." and ".."), which GetFullPathNameW does first.
std::wstring SystemName(std::wstring name) {
    if (StartsWith(name, L"\\\\?\\") || StartsWith(name, L"\\\\.\\")) return name;
    std::optional<std::wstring> full = FullName(name);
    // The plain form holds 259 units and the closing NUL.
    if (!full || full->size() + 1 < MAX_PATH) return name;
    if (StartsWith(*full, L"\\\\")) return L"\\\\?\\UNC\\" + full->substr(2);
    return L"\\\\?\\" + *full;
}

std::wstring JoinedName(const std::wstring& folder, const std::wstring& relative) {
    std::wstring plain = folder;
    if (StartsWith(plain, L"\\\\?\\UNC\\")) {
        plain.replace(0, 8, L"\\\\");
    } else if (StartsWith(plain, L"\\\\?\\")) {
        plain.erase(0, 4);
    }
    plain += relative;
    std::optional<std::wstring> full = FullName(plain);
    return SystemName(full ? std::move(*full) : std::move(plain));
}

bool WideName(std::string_view utf8, std::wstring& wide) {
    wide.clear();
    std::u16string utf16;
    if (ConvertUtf8ToUtf16(utf8, utf16)) {
        ::SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return false;
    }
    // wchar_t is a UTF-16 unit on Windows, as char16_t is.
    wide.assign(utf16.begin(), utf16.end());
    if (!wide.empty()) wide = SystemName(std::move(wide));
    return true;
}

std::string Utf8Text(std::wstring_view wide) {
    // wchar_t is a UTF-16 unit on Windows.
    return Utf8FromUtf16({reinterpret_cast<const char16_t*>(wide.data()), wide.size()});
}

}  // namespace tovalune::platform
