#include "core/text/unicode.h"

namespace tovalune {

bool Utf16Decoder::Feed(std::string_view piece, std::string& out) {
    const auto unitOf = [this](unsigned char first, unsigned char second) {
        return static_cast<char16_t>(bigEndian_ ? first << 8 | second : second << 8 | first);
    };
    std::size_t i = 0;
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
            badUnit_ = *high_;
            return false;
        }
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

std::string CodePointName(char32_t c) {
    static constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string digits;
    for (char32_t rest = c; rest != 0 || digits.size() < 4; rest >>= 4) {
        digits.insert(digits.begin(), kDigits[rest & 0xF]);
    }
    return "U+" + digits;
}

std::string ByteName(unsigned char b) {
    static constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string name = "0x";
    name += kDigits[b >> 4];
    name += kDigits[b & 0xF];
    return name;
}

}  // namespace tovalune
