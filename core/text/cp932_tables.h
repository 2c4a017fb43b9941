#pragma once
// The code-page-932 tables of the codec, defined in cp932_tables.cpp, which cp932_table_generator
// writes from glibc iconv "CP932".

#include <cstdint>

namespace tovalune::cp932_tables {

// Single-byte tokens: the code point, a plane-15 one (U+F0000 + the byte) for bytes that do not
// round-trip. ASCII is the identity.
extern const char32_t kByteToUnicode[256];

// Double-byte tokens, one row of 256 trail bytes per lead byte (0x81-0x9F, then 0xE0-0xFC); 0 where
// the pair travels as a plane-15 code point.
extern const char16_t kPairToUnicode[60 * 256];

// Code point to bytes (a value below 0x100 is one byte); 0 where there is none.
extern const std::uint16_t kUnicodeToCp932[0x10000];

}  // namespace tovalune::cp932_tables
