#pragma once
// One character of strict UTF-8 at a time.

#include <cstddef>
#include <string_view>

#include "core/text/sjis_string.h"

namespace tovalune {

// The length of the sequence that lead byte b opens: 1 for ASCII, 2 to 4, or 0 for a byte that
// opens no sequence (a continuation byte, C0, C1, F5 and above).
constexpr std::size_t Utf8SequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

// Decodes the character at s[i] into c and returns its length, or returns 0 when the bytes from i
// are not strict UTF-8: a bad lead byte, a cut sequence, an overlong form, a surrogate, a value
// past U+10FFFF.
constexpr std::size_t DecodeUtf8Char(std::string_view s, std::size_t i, char32_t& c) {
    const unsigned char b = ByteAt(s, i);
    const std::size_t length = Utf8SequenceLength(b);
    if (length == 0 || s.size() - i < length) return 0;
    if (length == 1) {
        c = b;
        return 1;
    }
    char32_t value = b & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = ByteAt(s, i + k);
        if ((next & 0xC0) != 0x80) return 0;
        value = value << 6 | (next & 0x3Fu);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    c = value;
    return length;
}

}  // namespace tovalune
