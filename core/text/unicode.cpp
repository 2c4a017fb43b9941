/*
 * Checks UTF-8 and converts between UTF-8 and UTF-16 one character at a time. The two classes take
 * input in pieces and keep what a piece cut off (a partial sequence, an odd byte, a high
 * surrogate) as state for the next Feed, so pieces must come in order. The free functions take
 * whole strings: two of them put something in place of a lone surrogate or let it through, while
 * the two Convert functions stop at the first fault and report its offset.
 */
#include "core/text/unicode.h"

#include <algorithm>

namespace tovalune {

bool Utf8Validator::Feed(std::string_view piece) {
    if (!valid_) return false;
    std::size_t i = 0;
    // carry_ begins with a lead byte of a 2 to 4 byte sequence, since the loop below refuses a bad
    // one before storing it. With E3 81 held and 82 arriving, need is 3, one byte is taken and the
    // loop starts at i = 1.
    if (!carry_.empty()) {
        // Complete the cut sequence with the first bytes of this piece.
        const std::size_t need = Utf8SequenceLength(ByteAt(carry_, 0));
        while (carry_.size() < need && i < piece.size()) carry_ += piece[i++];
        if (carry_.size() < need) return true;
        char32_t c = 0;
        if (DecodeUtf8Char(carry_, 0, c) != need) return valid_ = false;
        carry_.clear();
    }
    const std::size_t size = piece.size();
    while (i < size) {
        const unsigned char b = ByteAt(piece, i);
        if (b < 0x80) {
            ++i;
            continue;
        }
        sawNonAscii_ = true;
        const std::size_t need = Utf8SequenceLength(b);
        if (need == 0) return valid_ = false;
        if (size - i < need) {
            carry_.assign(piece.substr(i));
            return true;
        }
        char32_t c = 0;
        if (DecodeUtf8Char(piece, i, c) == 0) return valid_ = false;
        i += need;
    }
    return true;
}

bool Utf16Decoder::Feed(std::string_view piece, std::string& out) {
    const auto unitOf = [this](unsigned char first, unsigned char second) {
        return static_cast<char16_t>(bigEndian_ ? first << 8 | second : second << 8 | first);
    };
    std::size_t i = 0;
    // An empty piece must leave the odd byte waiting. Otherwise that byte pairs with the first of
    // this piece, and the remaining pairs start at index 1.
    if (oddByte_ && !piece.empty()) {
        const char16_t unit = unitOf(*oddByte_, ByteAt(piece, 0));
        oddByte_.reset();
        i = 1;
        if (!Take(unit, out)) return false;
    }
    for (; i + 1 < piece.size(); i += 2) {
        if (!Take(unitOf(ByteAt(piece, i), ByteAt(piece, i + 1)), out)) return false;
    }
    if (i < piece.size()) oddByte_ = ByteAt(piece, i);
    return true;
}

bool Utf16Decoder::Take(char16_t unit, std::string& out) {
    if (high_) {
        if (!IsLowSurrogate(unit)) {
            // The fault is the high surrogate held from before, not the unit that has just failed
            // to complete it.
            badUnit_ = *high_;
            return false;
        }
        // D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        AppendUtf8(out, CombineSurrogates(*high_, unit));
        high_.reset();
        return true;
    }
    if (IsLowSurrogate(unit)) {
        badUnit_ = unit;
        return false;
    }
    if (IsHighSurrogate(unit)) {
        high_ = unit;
        return true;
    }
    AppendUtf8(out, unit);
    return true;
}

namespace {

// The UTF-8 of utf16, each surrogate without its pair as lone gives it.
template <class Lone>
std::string Utf8FromUtf16With(std::u16string_view utf16, Lone lone) {
    std::string utf8;
    // Three bytes a unit is the worst case: a pair takes four bytes for its two units.
    utf8.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            c = CombineSurrogates(c, utf16[++i]);
        } else if (IsSurrogate(c)) {
            c = lone(c);
        }
        AppendUtf8(utf8, c);
    }
    return utf8;
}

}  // namespace

std::string Utf8FromUtf16(std::u16string_view utf16) {
    return Utf8FromUtf16With(utf16, [](char32_t) { return char32_t{0xFFFD}; });
}

std::string ShownUtf8FromUtf16(std::u16string_view utf16) {
    return Utf8FromUtf16With(utf16, [](char32_t c) { return c; });
}

std::optional<TextFault> ConvertUtf8ToUtf16(std::string_view utf8, std::u16string& out) {
    out.clear();
    // UTF-16 never needs more units than UTF-8 has bytes; four bytes become two units.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8Char(utf8, i, c);
        if (length == 0) {
            TextFault fault;
            fault.kind = TextFault::Kind::notUtf8;
            fault.byte = ByteAt(utf8, i);
            fault.offset = i;
            return fault;
        }
        char16_t units[2];
        out.append(units, PutUtf16(units, c));
        i += length;
    }
    return std::nullopt;
}

std::optional<TextFault> ConvertUtf16ToUtf8(std::u16string_view utf16, std::string& out) {
    out.clear();
    out.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            c = CombineSurrogates(c, utf16[i + 1]);
        } else if (IsSurrogate(c)) {
            TextFault fault;
            fault.kind = TextFault::Kind::loneSurrogate;
            fault.codePoint = c;
            fault.offset = i;
            return fault;
        }
        AppendUtf8(out, c);
        // Only a pair gives a value this large, so its low surrogate is skipped here.
        if (c >= 0x10000) ++i;
    }
    return std::nullopt;
}

void AppendHex(std::string& out, char32_t value, std::size_t minDigits, HexDigits digits) {
    const std::string_view letters =
        digits == HexDigits::upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Starting at 1 gives zero one digit, and stopping at 8 keeps the shift below 32 bits. The
    // loop below likewise writes '0' for k past 8 instead of shifting. For 0x3094, count ends at
    // 4.
    std::size_t count = 1;
    while (count < 8 && (value >> (4 * count)) != 0) ++count;
    for (std::size_t k = std::max(count, minDigits); k > 0; --k) {
        out += k > 8 ? '0' : letters[(value >> (4 * (k - 1))) & 0xF];
    }
}

std::string CodePointName(char32_t c) {
    std::string name = "U+";
    AppendHex(name, c, 4, HexDigits::upper);
    return name;
}

std::string ByteName(unsigned char b) {
    std::string name = "0x";
    AppendHex(name, b, 2, HexDigits::upper);
    return name;
}

}  // namespace tovalune
