#pragma once
// Conversion between Shift-JIS bytes (Windows code page 932) and Unicode text for display and
// typing. Decoding then encoding gives back every byte string unchanged: bytes that code page 932
// cannot decode, or that it would re-encode differently, travel as private-use code points of
// plane 15 (U+F0000 + the byte or pair value), which code page 932 never produces.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/sjis_string.h"
#include "core/text/tovalune_error.h"

namespace tovalune {

// A character typed or pasted that has no Shift-JIS form. The message names the character, its
// code point and where it stands; column (1-based, in characters of the text) places an
// invisible character within it.
class UnencodableCharError : public TovaluneError {
  public:
    UnencodableCharError(char32_t codePoint, const std::string& where, std::size_t column = 0);
    char32_t CodePoint() const { return codePoint_; }

  private:
    char32_t codePoint_;
};

// Invalid UTF-8 handed to the tool (a command-line argument, say).
class InvalidUtf8Error : public TovaluneError {
  public:
    explicit InvalidUtf8Error(const std::string& where);
};

// Bytes to UTF-16 text; never fails. Meant for single lines: CR and LF decode as themselves.
std::u16string DecodeCp932(std::string_view bytes);

// UTF-16 text to bytes; where is the place as core_messages.h gives it ("（リストの 3 行目）").
// - Takes every character that code page 932 decodes, and the nine JIS-style forms that Linux
//   input methods produce (U+301C wave dash to 0x8160, U+2212 minus to 0x817C, ...), as Windows
//   users' bytes.
// - A plane-15 code point gives back its byte or pair (U+F8540 is 85 40) only where DecodeCp932
//   makes that code point: a single byte it does not decode, never one before a byte that would
//   pair with it, or a lead and trail byte pair it does not decode.
// - Throws UnencodableCharError naming the character for any other character, and for any other
//   plane-15 code point (U+F000A would be a line break inside a line, U+F0000 a NUL).
// - For every text t it takes, DecodeCp932(EncodeCp932(t)) == t, but for the nine one-way forms,
//   which come back as the characters Windows reads their bytes as (U+301C as U+FF5E).
SjisString EncodeCp932(std::u16string_view text, const std::string& where);

// The bytes that EncodeCp932 writes for the one character c (a one-byte form is below 0x100), or
// nothing when c has no Shift-JIS form. Unlike EncodeCp932 it gives nothing for the plane-15 code
// points, which stand for raw bytes only inside the tool, and for surrogates.
std::optional<std::uint16_t> Cp932FormOf(char32_t c);

// The same through UTF-8, for text from a terminal. Throws InvalidUtf8Error on bad UTF-8.
SjisString EncodeCp932FromUtf8(std::string_view utf8, const std::string& where);
std::string DecodeCp932ToUtf8(std::string_view bytes);

}  // namespace tovalune
