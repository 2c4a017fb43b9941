/*
 * Asks Windows for the running program's own path and returns it as UTF-8, falling back to
 * argv[0], or an empty string, when that fails.
 */
#include <windows.h>

#include <string>

#include "core/files/executable_path.h"
#include "core/files/platform/windows_path.h"

namespace tovalune {

std::string ExecutablePath(const char* argv0) {
    // 32,767 wide characters is the longest path Windows has.
    std::wstring path(32'768, L'\0');
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A path that was cut short returns length equal to path.size(), so equality counts as
    // failure.
    if (length > 0 && length < path.size()) {
        path.resize(length);
        return platform::Utf8Text(path);
    }
    return argv0 == nullptr ? std::string() : std::string(argv0);
}

}  // namespace tovalune
