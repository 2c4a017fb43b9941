/*
 * Converts in two calls to WideCharToMultiByte: the first only measures, the second fills a string
 * of that size.
 */
#include "core/platform/windows_text.h"

#include <windows.h>

namespace tovalune::platform {

std::string Utf8FromWide(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int wideLength = static_cast<int>(wide.size());
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    // A failed measurement returns 0, which gives an empty string.
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, text.data(), size, nullptr, nullptr);
    return text;
}

}  // namespace tovalune::platform
