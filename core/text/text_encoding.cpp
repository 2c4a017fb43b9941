/*
 * Ties each text encoding to its opening mark and converts single lines between UTF-8 and the
 * other forms. Reading goes from the mark to an encoding, then line by line from UTF-8 to
 * Shift-JIS, where the first character that cannot be converted throws. Writing goes from UTF-8 to
 * the chosen encoding in a buffer the caller owns. Nothing is kept between calls.
 */
#include "core/text/text_encoding.h"

#include <cstring>
#include <utility>

#include "core/text/core_messages.h"
#include "core/text/cp932_codec.h"
#include "core/text/unicode.h"

namespace tovalune {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16leMark = "\xFF\xFE";
constexpr std::string_view kUtf16beMark = "\xFE\xFF";

}  // namespace

// The base class is built first, so the message has read file before it is moved into file_.
TextDecodeError::TextDecodeError(const TextFault& fault, std::string file, std::size_t line)
    : TovaluneError(TextFaultMessage(fault, FileLinePlace(file, line))),
      fault_(fault),
      file_(std::move(file)),
      line_(line) {}

std::string_view EncodingMark(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::utf8WithMark:
            return kUtf8Mark;
        case TextEncoding::utf16le:
            return kUtf16leMark;
        case TextEncoding::utf16be:
            return kUtf16beMark;
        case TextEncoding::shiftJis:
        case TextEncoding::utf8:
            break;
    }
    return {};
}

TextEncoding EncodingOfMark(std::string_view head, std::size_t& markSize) {
    for (const TextEncoding e :
         {TextEncoding::utf8WithMark, TextEncoding::utf16le, TextEncoding::utf16be}) {
        if (head.starts_with(EncodingMark(e))) {
            markSize = EncodingMark(e).size();
            return e;
        }
    }
    markSize = 0;
    return TextEncoding::shiftJis;
}

SjisString Utf8LineToSjis(std::string_view utf8, const std::string& file, std::size_t line,
                          std::vector<std::uint32_t>* offsets) {
    SjisString sjis;
    sjis.reserve(utf8.size());
    // One entry per possible result byte plus the end: no character takes more bytes in Shift-JIS
    // than in UTF-8.
    if (offsets != nullptr) offsets->assign(utf8.size() + 1, 0);
    std::size_t i = 0;
    std::size_t column = 0;
    while (i < utf8.size()) {
        ++column;
        char32_t c = 0;
        const std::size_t length = DecodeUtf8Char(utf8, i, c);
        if (length == 0) {
            throw TextDecodeError({TextFault::Kind::notUtf8, 0, ByteAt(utf8, i), i}, file, line);
        }
        // Plane-15 code points get no form here, so they are refused, unlike in EncodeCp932.
        const auto form = Cp932FormOf(c);
        if (!form) {
            throw TextDecodeError({TextFault::Kind::unencodable, c, 0, i, column}, file, line);
        }
        // Recorded before the character's bytes are added. For "aあ" (61 E3 81 82, giving 61 82 A0)
        // entries 0, 1 and 3 become 0, 1 and 4.
        if (offsets != nullptr) (*offsets)[sjis.size()] = static_cast<std::uint32_t>(i);
        if (*form >= 0x100) sjis += static_cast<char>(*form >> 8);
        sjis += static_cast<char>(*form & 0xFF);
        i += length;
    }
    if (offsets != nullptr) (*offsets)[sjis.size()] = static_cast<std::uint32_t>(utf8.size());
    return sjis;
}

char* PutInEncoding(TextEncoding encoding, std::string_view utf8, char* out) {
    if (encoding != TextEncoding::utf16le && encoding != TextEncoding::utf16be) {
        if (!utf8.empty()) std::memcpy(out, utf8.data(), utf8.size());
        return out + utf8.size();
    }
    const bool bigEndian = encoding == TextEncoding::utf16be;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8Char(utf8, i, c);
        // The text came from this tool's own reading, so it is UTF-8; a bad byte is kept as U+FFFD
        // rather than dropped.
        if (length == 0) {
            out = PutUtf16Bytes(out, 0xFFFD, bigEndian);
            // Moves on one byte only, so a good character right after a bad byte is still decoded.
            ++i;
            continue;
        }
        out = PutUtf16Bytes(out, c, bigEndian);
        i += length;
    }
    return out;
}

}  // namespace tovalune
