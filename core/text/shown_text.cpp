#include "core/text/shown_text.h"

#include "core/text/sjis_string.h"
#include "core/text/unicode.h"

namespace tovalune {
namespace {

// A surrogate written as UTF-8 would write it (ED A0..BF xx), which strict UTF-8 refuses: what a
// name taken from UTF-16 holds for half a pair. Returns its length (3) or 0.
std::size_t DecodeSurrogateBytes(std::string_view s, std::size_t i, char32_t& c) {
    if (s.size() - i < 3 || ByteAt(s, i) != 0xED) return 0;
    const unsigned char second = ByteAt(s, i + 1);
    const unsigned char third = ByteAt(s, i + 2);
    if (second < 0xA0 || second > 0xBF || (third & 0xC0) != 0x80) return 0;
    c = 0xD000 + ((second & 0x3Fu) << 6) + (third & 0x3Fu);
    return 3;
}

}  // namespace

bool IsShownEscaped(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    switch (c) {
        case 0x061C:  // Arabic letter mark
        case 0x180E:  // Mongolian vowel separator
        case 0x2028:  // line separator
        case 0x2029:  // paragraph separator
        case 0xFEFF:  // zero-width no-break space (the byte-order mark)
            return true;
        default:
            break;
    }
    return (c >= 0x200B &&
            c <= 0x200F) ||  // zero-width space, joiners, left-to-right, right-to-left marks
           (c >= 0x202A && c <= 0x202E) ||  // embeddings and overrides
           (c >= 0x2060 && c <= 0x2064) ||  // word joiner and the invisible operators
           (c >= 0x2066 && c <= 0x2069) ||  // isolates
           IsSurrogate(c);
}

void AppendShownByte(std::string& out, unsigned char b) {
    out += "\\x";
    AppendHex(out, b, 2, HexDigits::lower);
}

void AppendShownChar(std::string& out, char32_t c) {
    if (!IsShownEscaped(c)) {
        AppendUtf8(out, c);
    } else if (c == '\t') {
        out += "\\t";
    } else if (c == '\n') {
        out += "\\n";
    } else if (c == '\r') {
        out += "\\r";
    } else if (c < 0x80) {
        AppendShownByte(out, static_cast<unsigned char>(c));
    } else {
        out += "\\u";
        AppendHex(out, c, 4, HexDigits::lower);
    }
}

std::string ShownName(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        std::size_t length = DecodeUtf8Char(text, at, c);
        if (length == 0) length = DecodeSurrogateBytes(text, at, c);
        if (length == 0) {
            AppendShownByte(shown, ByteAt(text, at));
            ++at;
            continue;
        }
        if (IsShownEscaped(c)) {
            AppendShownChar(shown, c);
        } else {
            shown.append(text.substr(at, length));
        }
        at += length;
    }
    return shown;
}

}  // namespace tovalune
