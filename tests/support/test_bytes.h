#pragma once
// Helpers shared by the core tests.

#include <string>
#include <string_view>
#include <vector>

#include "core/text/cp932_codec.h"
#include "core/text/line_list.h"

namespace tovalune::test {

// The Shift-JIS bytes of UTF-8 text, so that tables of cases read as kana; ASCII stays as it is.
inline std::string Sjis(std::string_view utf8) { return EncodeCp932FromUtf8(utf8, "test"); }

// The UTF-16 bytes of text in either byte order, without a mark.
inline std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

inline std::vector<std::string> Lines(const LineList& list) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < list.Count(); ++i) lines.emplace_back(list[i]);
    return lines;
}

inline LineList ListOf(const std::vector<std::string>& lines) {
    LineList list;
    for (const std::string& line : lines) list.Add(line);
    return list;
}

}  // namespace tovalune::test
