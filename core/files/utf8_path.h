#pragma once
// File names are UTF-8 strings in the program. A std::filesystem::path made from a plain string
// takes its bytes in the platform's own way, which on Windows (libstdc++) is one character per
// byte, so kana names would name other files; paths are made and read back through these.

#include <filesystem>
#include <string>
#include <string_view>

namespace tovalune {

// The path named by the UTF-8 text utf8 (bytes that are not UTF-8 are the platform's affair).
inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// The UTF-8 text of path, the inverse of PathFromUtf8.
inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace tovalune
