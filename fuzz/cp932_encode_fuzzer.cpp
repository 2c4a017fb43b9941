// Any text the encoder accepts decodes back to itself, but for the nine one-way forms, which come
// back as the characters Windows reads their bytes as; what it refuses, it refuses with the
// unencodable-character error, through UTF-16 and UTF-8 alike.
//
// The input is read as tokens that favour the characters that matter here: a tag byte, then the
// bytes of one code point of the kind the tag names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/text/cp932_codec.h"
#include "fuzz/fuzz_check.h"

namespace {

using tovalune::fuzz::Check;

// The JIS-style forms the encoder takes one way, with what their bytes decode to.
constexpr std::array<std::pair<char16_t, char16_t>, 9> kOneWay = {{
    {0x00A2, 0xFFE0},
    {0x00A3, 0xFFE1},
    {0x00A5, 0x005C},
    {0x00AC, 0xFFE2},
    {0x2014, 0x2015},
    {0x2016, 0x2225},
    {0x203E, 0x007E},
    {0x2212, 0xFF0D},
    {0x301C, 0xFF5E},
}};

void AppendUtf16(std::u16string& text, char32_t c) {
    if (c < 0x10000) {
        text.push_back(static_cast<char16_t>(c));
    } else {
        text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

std::u16string TextOf(std::string_view in) {
    std::u16string text;
    std::size_t i = 0;
    const auto next = [&]() -> unsigned {
        return i < in.size() ? static_cast<unsigned char>(in[i++]) : 0u;
    };
    while (i < in.size()) {
        const unsigned tag = next();
        const unsigned a = next();
        switch (tag % 6) {
            case 0:  // ASCII and control characters, CR, LF and NUL among them
                AppendUtf16(text, a & 0x7F);
                break;
            case 1:  // a plane-15 code point of one byte
                AppendUtf16(text, 0xF0000 + a);
                break;
            case 2:  // a plane-15 code point of a pair, or of anything else
                AppendUtf16(text, 0xF0000 + (a << 8 | next()));
                break;
            case 3:  // any BMP unit, a lone surrogate included
                text.push_back(static_cast<char16_t>(a << 8 | next()));
                break;
            case 4:  // a one-way form
                text.push_back(kOneWay[a % kOneWay.size()].first);
                break;
            default:  // any code point of the planes above
                AppendUtf16(text, 0x10000 + ((a << 8 | next()) % 0x100000));
                break;
        }
    }
    return text;
}

std::u16string AsWindowsReadsIt(std::u16string text) {
    for (char16_t& u : text) {
        for (const auto& [form, read] : kOneWay) {
            if (u == form) u = read;
        }
    }
    return text;
}

// Well-formed UTF-16 as UTF-8, written here apart from the codec's own conversion.
std::string Utf8Of(std::u16string_view text) {
    std::string utf8;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
        const int tail = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        static constexpr unsigned kLeadMark[] = {0x00, 0xC0, 0xE0, 0xF0};
        utf8.push_back(static_cast<char>(kLeadMark[tail] | (c >> (6 * tail))));
        for (int k = tail - 1; k >= 0; --k) {
            utf8.push_back(static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F)));
        }
    }
    return utf8;
}

// The bytes, or nothing when the encoder refuses; any failure but a refusal breaks a property.
template <class Encode>
std::optional<std::string> Encoded(Encode encode) {
    try {
        return encode();
    } catch (const tovalune::UnencodableCharError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string text = TextOf(tovalune::fuzz::AsBytes(data, size));
    const std::optional<std::string> bytes =
        Encoded([&] { return tovalune::EncodeCp932(text, "fuzz"); });
    if (bytes) {
        Check(tovalune::DecodeCp932(*bytes) == AsWindowsReadsIt(text),
              "accepted text decodes back to itself");
    }
    if (!tovalune::fuzz::IsWellFormedUtf16(text)) {
        Check(!bytes, "a lone surrogate is refused");
        return 0;
    }
    const std::string utf8 = Utf8Of(text);
    const std::optional<std::string> fromUtf8 =
        Encoded([&] { return tovalune::EncodeCp932FromUtf8(utf8, "fuzz"); });
    Check(fromUtf8 == bytes, "UTF-8 and UTF-16 give the same bytes or the same refusal");
    return 0;
}
