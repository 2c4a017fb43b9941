#pragma once
// Shift-JIS byte text: every text the tool handles is one of these, never converted.
//
// Two rules say which bytes make one character, each in its own layer:
// - Text handling (clean-up, kana, mora split, the UST builder) pairs a lead byte with the byte
//   after it, whatever its value: that byte is the lead byte's second byte. Text is only cut and
//   joined there, never converted, so every byte comes out as it went in.
// - The codec (core/cp932_codec.h), which turns bytes into Unicode for display and typing, pairs
//   a lead byte only with a code-page-932 trail byte (0x40-0x7E, 0x80-0xFC), as Windows decodes;
//   after any other byte a lead byte stands alone.

#include <cstddef>
#include <string>
#include <string_view>

namespace tovalune {

// A byte string in Shift-JIS. Lengths and positions count bytes.
using SjisString = std::string;

// True for the bytes that open a double-byte character: 0x81-0x9F and 0xE0-0xFC.
constexpr bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The byte at index i (0-based) as an unsigned value.
constexpr unsigned char ByteAt(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// The two-byte code (first byte * 256 + second) of the pair at index i; i + 1 must exist.
constexpr unsigned PairCode(std::string_view s, std::size_t i) {
    return static_cast<unsigned>(ByteAt(s, i)) << 8 | ByteAt(s, i + 1);
}

}  // namespace tovalune
