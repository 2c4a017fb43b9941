#pragma once
// Unicode in the forms the tool meets: strict UTF-8, UTF-16 in either byte order, and the names
// that messages give a character and a byte ("U+3094", "0xE3"). The codec, the encoding detector
// and the text reader all go through these.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/sjis_string.h"
#include "core/text/text_fault.h"

namespace tovalune {

constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
constexpr bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code point that a high and a low surrogate stand for together.
constexpr char32_t CombineSurrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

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
    if (value < kSmallest[length] || value > 0x10FFFF || IsSurrogate(value)) return 0;
    c = value;
    return length;
}

// Strict UTF-8 fed in pieces of any size: no overlong forms, surrogates or values past U+10FFFF.
class Utf8Validator {
  public:
    // False once the bytes so far cannot be UTF-8; later pieces are then ignored.
    bool Feed(std::string_view piece);
    // True when everything fed is UTF-8 with no sequence cut off at the end.
    bool Finish() const { return valid_ && carry_.empty(); }
    // True when a byte of 0x80 or more has been fed, that is, a character outside ASCII.
    bool SawNonAscii() const { return sawNonAscii_; }

  private:
    std::string carry_;  // the start of a sequence cut off at the end of the last piece
    bool valid_ = true;
    bool sawNonAscii_ = false;
};

// Writes the UTF-8 of c (1 to 4 bytes) at out and returns the end of what it wrote. Writing
// through a cursor into a buffer sized for the worst case is faster than growing a string.
inline char* PutUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Appends the UTF-8 of c to out.
inline void AppendUtf8(std::string& out, char32_t c) {
    char bytes[4];
    out.append(bytes, PutUtf8(bytes, c));
}

// Writes the UTF-16 of c (one unit, or a surrogate pair past U+FFFF) at out and returns the end.
inline char16_t* PutUtf16(char16_t* out, char32_t c) {
    if (c < 0x10000) {
        *out++ = static_cast<char16_t>(c);
    } else {
        *out++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
    return out;
}

// The same as bytes, each unit big-endian or little-endian: 2 or 4 bytes.
inline char* PutUtf16Bytes(char* out, char32_t c, bool bigEndian) {
    char16_t units[2];
    const char16_t* end = PutUtf16(units, c);
    for (const char16_t* unit = units; unit != end; ++unit) {
        const auto high = static_cast<char>(*unit >> 8);
        const auto low = static_cast<char>(*unit & 0xFF);
        *out++ = bigEndian ? high : low;
        *out++ = bigEndian ? low : high;
    }
    return out;
}

// UTF-16 bytes fed in pieces of any size, turned into UTF-8. Stops at the first unit that is not
// UTF-16: a surrogate without its pair.
class Utf16Decoder {
  public:
    explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}

    // Appends the UTF-8 of piece to out; false at a lone surrogate, with out holding the text
    // before it.
    bool Feed(std::string_view piece, std::string& out);

    // What stopped Feed, or what was left at the end: the lone surrogate, or with none, whether
    // an odd last byte is waiting for its pair.
    std::optional<char16_t> LoneSurrogate() const { return badUnit_ ? badUnit_ : high_; }
    bool OddByteLeft() const { return oddByte_.has_value(); }

  private:
    bool Take(char16_t unit, std::string& out);

    bool bigEndian_;
    std::optional<unsigned char> oddByte_;
    std::optional<char16_t> high_;
    std::optional<char16_t> badUnit_;
};

// The UTF-8 form of UTF-16 text (Windows' wide strings); a surrogate without its pair becomes
// U+FFFD, as Windows' own conversion makes it. For text to show; a name is converted by
// ConvertUtf16ToUtf8, since a name changed so names another file.
std::string Utf8FromUtf16(std::u16string_view utf16);

// The same for a name that is only to be shown: a surrogate without its pair is written in the
// three bytes UTF-8 would give it, which is not UTF-8, so that ShownName shows it as \ud800.
std::string ShownUtf8FromUtf16(std::u16string_view utf16);

// The one conversion of names between the program's UTF-8 and the UTF-16 of Windows' calls,
// exact both ways or not at all. Each puts the whole conversion into out and returns nothing, or
// returns what it could not convert: bytes that are not strict UTF-8 (notUtf8, the first of
// them), or a surrogate without its pair (loneSurrogate), with its offset in the input; out then
// holds the text before it.
std::optional<TextFault> ConvertUtf8ToUtf16(std::string_view utf8, std::u16string& out);
std::optional<TextFault> ConvertUtf16ToUtf8(std::u16string_view utf16, std::string& out);

// The one way the tool writes a number in hexadecimal: appends value's digits to out, at least
// minDigits of them (leading zeros), more when the value needs them, in upper or lower case.
enum class HexDigits { upper, lower };
void AppendHex(std::string& out, char32_t value, std::size_t minDigits, HexDigits digits);

// "U+3094", "U+1F600": at least four upper-case hexadecimal digits.
std::string CodePointName(char32_t c);

// "0xE3".
std::string ByteName(unsigned char b);

}  // namespace tovalune
