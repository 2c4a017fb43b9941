#include "core/text/cp932_codec.h"

#include <cstdint>

#include "core/text/core_messages.h"
#include "core/text/cp932_tables.h"
#include "core/text/unicode.h"

namespace tovalune {

namespace {

constexpr char32_t kTravelFirst = 0xF0000;  // plane 15: U+F0000 + the byte or pair value
constexpr char32_t kTravelLast = 0xFFFFF;

// Code page 932's trail bytes, which the codec alone uses (see sjis_string.h for the text rule).
constexpr bool IsCp932TrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// The row of a lead byte in kPairToUnicode: 0x81-0x9F are rows 0-30, 0xE0-0xFC rows 31-59.
constexpr std::size_t PairRow(unsigned char lead) {
    return lead < 0xE0 ? lead - 0x81u : lead - 0xE0u + 31u;
}

// Calls sink with the code point of each token of bytes in turn.
template <class Sink>
void DecodeTokens(std::string_view bytes, Sink sink) {
    const std::size_t size = bytes.size();
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char b = ByteAt(bytes, i);
        if (IsLeadByte(b) && i + 1 < size && IsCp932TrailByte(ByteAt(bytes, i + 1))) {
            const char16_t c =
                cp932_tables::kPairToUnicode[PairRow(b) * 256 + ByteAt(bytes, i + 1)];
            sink(c != 0 ? char32_t{c} : kTravelFirst + PairCode(bytes, i));
            ++i;
        } else {
            sink(cp932_tables::kByteToUnicode[b]);
        }
    }
}

// Calls sink with each code point of strict UTF-8 (see DecodeUtf8Char); bytes that are not UTF-8
// throw InvalidUtf8Error.
template <class Sink>
void DecodeUtf8(std::string_view utf8, const std::string& where, Sink sink) {
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8Char(utf8, i, c);
        if (length == 0) throw InvalidUtf8Error(where);
        sink(c);
        i += length;
    }
}

// The byte or pair a plane-15 code point stands for, when the decoder makes that code point of
// it: a single byte that does not decode, or a lead and trail byte pair that does not. 0 for any
// other plane-15 code point, which would give bytes that decode to something else (U+F000A would
// be a line feed).
unsigned TravelBytes(char32_t c) {
    const unsigned value = c - kTravelFirst;
    if (value < 0x80) return 0;
    if (value < 0x100) return cp932_tables::kByteToUnicode[value] == c ? value : 0;
    const auto lead = static_cast<unsigned char>(value >> 8);
    const auto trail = static_cast<unsigned char>(value & 0xFF);
    if (!IsLeadByte(lead) || !IsCp932TrailByte(trail)) return 0;
    return cp932_tables::kPairToUnicode[PairRow(lead) * 256 + trail] == 0 ? value : 0;
}

// Writes the bytes of each code point through a cursor into a buffer sized for the worst case.
// A lone lead byte (a plane-15 code point of one) must not be followed by a trail byte, or the
// two would decode as a pair: that code point is refused there.
class Cp932Writer {
  public:
    Cp932Writer(char* out, const std::string& where) : out_(out), where_(where) {}

    void Put(char32_t c) {
        ++column_;
        unsigned bytes = 0;
        bool travels = false;
        if (c < 0x80) {
            bytes = c;
        } else if (c >= kTravelFirst && c <= kTravelLast) {
            bytes = TravelBytes(c);
            travels = true;
        } else if (c <= 0xFFFF) {
            bytes = cp932_tables::kUnicodeToCp932[c];
        }
        if (bytes == 0 && c != 0) throw UnencodableCharError(c, where_, column_);
        const auto first = static_cast<unsigned char>(bytes >= 0x100 ? bytes >> 8 : bytes);
        if (loneLead_ != 0 && IsCp932TrailByte(first))
            throw UnencodableCharError(loneLead_, where_, column_ - 1);
        loneLead_ = travels && bytes < 0x100 && IsLeadByte(first) ? c : 0;
        if (bytes >= 0x100) *out_++ = static_cast<char>(bytes >> 8);
        *out_++ = static_cast<char>(bytes & 0xFF);
    }

    char* End() const { return out_; }

  private:
    char* out_;
    const std::string& where_;
    char32_t loneLead_ = 0;   // the code point of the lone lead byte just written, if it was one
    std::size_t column_ = 0;  // of the character last put, 1-based
};

}  // namespace

UnencodableCharError::UnencodableCharError(char32_t codePoint, const std::string& where,
                                           std::size_t column)
    : TovaluneError(
          TextFaultMessage({TextFault::Kind::unencodable, codePoint, 0, 0, column}, where)),
      codePoint_(codePoint) {}

InvalidUtf8Error::InvalidUtf8Error(const std::string& where)
    : TovaluneError(NotUtf8TextMessage(where)) {}

// A token of one or two bytes gives at most two UTF-16 units or four UTF-8 bytes, and a UTF-16
// unit or a UTF-8 byte at most two bytes of code page 932.

std::u16string DecodeCp932(std::string_view bytes) {
    std::u16string text(bytes.size() * 2, u'\0');
    char16_t* out = text.data();
    DecodeTokens(bytes, [&out](char32_t c) { out = PutUtf16(out, c); });
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

std::string DecodeCp932ToUtf8(std::string_view bytes) {
    std::string utf8(bytes.size() * 4, '\0');
    char* out = utf8.data();
    DecodeTokens(bytes, [&out](char32_t c) { out = PutUtf8(out, c); });
    utf8.resize(static_cast<std::size_t>(out - utf8.data()));
    return utf8;
}

SjisString EncodeCp932(std::u16string_view text, const std::string& where) {
    SjisString bytes(text.size() * 2, '\0');
    Cp932Writer out(bytes.data(), where);
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        char32_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < size && IsLowSurrogate(text[i + 1])) {
            c = CombineSurrogates(c, text[i + 1]);
            ++i;
        }
        // A lone surrogate has no table entry and is refused like any other character.
        out.Put(c);
    }
    bytes.resize(static_cast<std::size_t>(out.End() - bytes.data()));
    return bytes;
}

std::optional<std::uint16_t> Cp932FormOf(char32_t c) {
    if (c < 0x80) return static_cast<std::uint16_t>(c);
    if (c <= 0xFFFF && cp932_tables::kUnicodeToCp932[c] != 0) {
        return cp932_tables::kUnicodeToCp932[c];
    }
    return std::nullopt;
}

SjisString EncodeCp932FromUtf8(std::string_view utf8, const std::string& where) {
    // Bad UTF-8 anywhere is reported before any character that Shift-JIS lacks.
    DecodeUtf8(utf8, where, [](char32_t) {});
    SjisString bytes(utf8.size() * 2, '\0');
    Cp932Writer out(bytes.data(), where);
    DecodeUtf8(utf8, where, [&out](char32_t c) { out.Put(c); });
    bytes.resize(static_cast<std::size_t>(out.End() - bytes.data()));
    return bytes;
}

}  // namespace tovalune
