#include "core/text/cp932_codec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tovalune {
namespace {

using ::testing::AllOf;
using ::testing::Property;
using ::testing::StrEq;
using ::testing::Throws;
using ::testing::ThrowsMessage;

constexpr const char* kWhere = "（リストの 3 行目）";

bool IsLead(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrail(unsigned b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

std::string Byte(unsigned b) { return std::string(1, static_cast<char>(b)); }
std::string Pair(unsigned code) { return Byte(code >> 8) + Byte(code & 0xFF); }

// The plane-15 code point a byte or pair that does not round-trip travels as, in UTF-16.
std::u16string Travel(unsigned value) {
    const char32_t c = 0xF0000 + value;
    return {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
            static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

// Every one-byte and two-byte string.
std::vector<std::string> ShortStrings() {
    std::vector<std::string> all;
    for (unsigned b = 0; b < 256; ++b) all.push_back(Byte(b));
    for (unsigned code = 0; code < 0x10000; ++code) all.push_back(Pair(code));
    return all;
}

// glibc iconv "CP932", the reference for the tables.
#ifndef _WIN32
class Glibc {
  public:
    Glibc() {
        EXPECT_NE(decoder_, reinterpret_cast<iconv_t>(-1));
        EXPECT_NE(encoder_, reinterpret_cast<iconv_t>(-1));
    }
    ~Glibc() {
        iconv_close(decoder_);
        iconv_close(encoder_);
    }

    std::optional<char32_t> Decode(const std::string& bytes) {
        const auto out = Run(decoder_, bytes);
        if (!out || out->size() != 4) return std::nullopt;
        char32_t c = 0;
        for (std::size_t i = 4; i-- > 0;) c = c << 8 | static_cast<unsigned char>((*out)[i]);
        return c;
    }
    std::optional<std::string> Encode(char32_t c) {
        std::string utf32;
        for (unsigned shift = 0; shift < 32; shift += 8) utf32 += Byte((c >> shift) & 0xFF);
        return Run(encoder_, utf32);
    }

  private:
    static std::optional<std::string> Run(iconv_t cd, std::string in) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        std::array<char, 16> out{};
        char* inPtr = in.data();
        char* outPtr = out.data();
        std::size_t inLeft = in.size();
        std::size_t outLeft = out.size();
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            return std::nullopt;
        }
        return std::string(out.data(), outPtr);
    }

    iconv_t decoder_ = iconv_open("UTF-32LE", "CP932");
    iconv_t encoder_ = iconv_open("CP932", "UTF-32LE");
};
#else
// Windows' own code page 932, the reference for the tables where there is no glibc. It agrees
// with glibc on every pair; of the single bytes it also maps 0x80 to U+0080, which glibc does not
// decode and the tables keep as a stray byte, so the single bytes are left to the fixed cases.
class WindowsCp932 {
  public:
    std::optional<char16_t> Decode(const std::string& bytes) {
        wchar_t wide[2];
        const int n = ::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(),
                                            static_cast<int>(bytes.size()), wide, 2);
        if (n != 1) return std::nullopt;
        return static_cast<char16_t>(wide[0]);
    }
    // Without Windows' best fit, which would write a look-alike or '?'.
    std::optional<std::string> Encode(char16_t c) {
        const wchar_t wide = static_cast<wchar_t>(c);
        char bytes[4];
        BOOL defaulted = FALSE;
        const int n = ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes,
                                            sizeof bytes, nullptr, &defaulted);
        if (n <= 0 || defaulted) return std::nullopt;
        return std::string(bytes, static_cast<std::size_t>(n));
    }
};
#endif

// "81 40", for failure messages.
std::string Hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char b : bytes) {
        if (!text.empty()) text += ' ';
        text += kDigits[b >> 4];
        text += kDigits[b & 0xF];
    }
    return text;
}

TEST(Cp932Codec, EveryOneAndTwoByteStringRoundTrips) {
    for (const std::string& bytes : ShortStrings()) {
        ASSERT_EQ(EncodeCp932(DecodeCp932(bytes), kWhere), bytes) << Hex(bytes);
        ASSERT_EQ(EncodeCp932FromUtf8(DecodeCp932ToUtf8(bytes), kWhere), bytes) << Hex(bytes);
    }
}

TEST(Cp932Codec, ThreeByteStringsFromALeadByteRoundTrip) {
    // Covers a pair before a stray lead byte, a lead byte whose trail is another lead byte, and a
    // lead byte before a byte that cannot be a trail.
    std::string bytes(3, '\0');
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLead(lead)) continue;
        bytes[0] = static_cast<char>(lead);
        for (unsigned rest = 0; rest < 0x10000; ++rest) {
            bytes[1] = static_cast<char>(rest >> 8);
            bytes[2] = static_cast<char>(rest & 0xFF);
            ASSERT_EQ(EncodeCp932(DecodeCp932(bytes), kWhere), bytes) << Hex(bytes);
        }
    }
}

TEST(Cp932Codec, SeededRandomBytesRoundTrip) {
    std::mt19937 random(20240601);
    // Half of the bytes are lead bytes, so that pairs, stray lead bytes and lead bytes at the end
    // are common; the rest are any byte.
    const auto next = [&random] {
        const auto r = random();
        return (r & 1) ? static_cast<char>(0x81 + (r >> 8) % 0x1F) : static_cast<char>(r >> 8);
    };
    std::size_t total = 0;
    while (total < 4 * 1024 * 1024) {
        std::string bytes(1 + random() % 300, '\0');
        for (char& b : bytes) b = next();
        total += bytes.size();
        ASSERT_EQ(EncodeCp932(DecodeCp932(bytes), kWhere), bytes) << Hex(bytes);
    }
}

// Bytes that decode to the text, which encodes back to the same bytes.
struct BothWays {
    int line;
    std::string bytes;
    std::u16string text;
};

void ExpectBothWays(const std::vector<BothWays>& cases) {
    for (const BothWays& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(DecodeCp932(c.bytes), c.text);
        EXPECT_EQ(EncodeCp932(c.text, kWhere), c.bytes);
    }
}

TEST(Cp932Codec, TokensAndWhatTheyDecodeTo) {
    ExpectBothWays({
        {__LINE__, "\x82\xA0\x82\xA2", u"あい"},
        {__LINE__, "\x81", u"\U000F0081"},  // lead byte at the end
        {__LINE__, "A\x9F", u"A\U000F009F"},
        {__LINE__, "\xE0", u"\U000F00E0"},
        {__LINE__, "\x81\n", u"\U000F0081\n"},  // lead byte before a non-trail byte
        {__LINE__, "\x81\x7F", u"\U000F0081\x7F"},
        {__LINE__, "\xFC\xFD", u"\U000F00FC\U000F00FD"},
        {__LINE__, "\x82\xA0\x81", u"あ\U000F0081"},
        {__LINE__, "\x81\x81\x40", u"＝@"},     // a lead byte as the trail of the one before
        {__LINE__, "\x85\x40", u"\U000F8540"},  // unassigned pair: one token
        {__LINE__, "\xEB\x40", u"\U000FEB40"},
        {__LINE__, "\xFC\x4C", u"\U000FFC4C"},
        {__LINE__, "\x80", u"\U000F0080"},
        {__LINE__, "\xA0", u"\U000F00A0"},
        {__LINE__, "\xFD\xFE\xFF", u"\U000F00FD\U000F00FE\U000F00FF"},
        {__LINE__, "\xA1\xDF", u"｡ﾟ"},
        {__LINE__, std::string("\0\x1A\x1C\x7F", 4), std::u16string(u"\0\x1A\x1C\x7F", 4)},
        {__LINE__, "a\r\nb", u"a\r\nb"},
    });
}

TEST(Cp932Codec, WindowsMappings) {
    ExpectBothWays({
        {__LINE__, "\x81\x60", u"\uFF5E"},  // fullwidth tilde, not the wave dash
        {__LINE__, "\x81\x5F", u"\uFF3C"},  // fullwidth backslash
        {__LINE__, "\x81\x7C", u"\uFF0D"},  // fullwidth hyphen-minus
        {__LINE__, "\x81\x5C", u"\u2015"},
        {__LINE__, "\x81\x61", u"\u2225"},
        {__LINE__, "\x81\x91\x81\x92\x81\xCA", u"\uFFE0\uFFE1\uFFE2"},
        {__LINE__, "\x5C\x7E", u"\\~"},
        {__LINE__, "\xF0\x40", u"\uE000"},  // user-defined area
        {__LINE__, "\xF9\xFC", u"\uE757"},
        {__LINE__, "\x81\xE0", u"\u2252"},
        {__LINE__, "\xFA\x5C", u"\u7E8A"},
        {__LINE__, "\x87\x54", u"\u2160"},  // roman numeral one, NEC row 13
        {__LINE__, "\xFA\x40", u"\u2170"},  // small roman numeral one, IBM extension
    });
}

TEST(Cp932Codec, DuplicatePairsTravelAsThemselves) {
    // Windows decodes each of these to a character that it encodes as another pair, so the codec
    // keeps them apart from that character; typing the character gives Windows' pair.
    struct Case {
        int line;
        unsigned pair;
        char16_t windows;  // the character Windows decodes the pair to
        std::string typed;
    };
    const Case cases[] = {
        {__LINE__, 0x8790, u'\u2252', "\x81\xE0"},  // NEC row 13 to JIS X 0208
        {__LINE__, 0xED40, u'\u7E8A', "\xFA\x5C"},  // NEC-selected IBM to IBM
        {__LINE__, 0xEEEF, u'\u2170', "\xFA\x40"},
        {__LINE__, 0xEEF9, u'\uFFE2', "\x81\xCA"},
        {__LINE__, 0xFA54, u'\uFFE2', "\x81\xCA"},
        {__LINE__, 0xFA4A, u'\u2160', "\x87\x54"},  // IBM to NEC row 13
        {__LINE__, 0xFA5B, u'\u2235', "\x81\xE6"},
    };
#ifndef _WIN32
    Glibc glibc;
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
#ifndef _WIN32
        EXPECT_EQ(glibc.Decode(Pair(c.pair)), char32_t{c.windows});
#endif
        EXPECT_EQ(DecodeCp932(Pair(c.pair)), Travel(c.pair));
        EXPECT_EQ(EncodeCp932(Travel(c.pair), kWhere), Pair(c.pair));
        EXPECT_EQ(EncodeCp932(std::u16string(1, c.windows), kWhere), c.typed);
    }
}

#ifndef _WIN32
TEST(Cp932Codec, DecodingAgreesWithGlibc) {
    Glibc glibc;
    int kept = 0;
    int duplicates = 0;
    for (const std::string& bytes : ShortStrings()) {
        const auto first = static_cast<unsigned char>(bytes[0]);
        if (bytes.size() == 1 ? first < 0x80
                              : !IsLead(first) || !IsTrail(static_cast<unsigned char>(bytes[1]))) {
            continue;  // ASCII, and strings of two tokens, are covered elsewhere
        }
        const unsigned value =
            bytes.size() == 1 ? first : first << 8 | static_cast<unsigned char>(bytes[1]);
        const auto c = glibc.Decode(bytes);
        const auto back = c ? glibc.Encode(*c) : std::nullopt;
        SCOPED_TRACE(Hex(bytes));
        if (back == bytes) {
            ASSERT_LE(*c, 0xFFFFu);
            EXPECT_EQ(DecodeCp932(bytes), std::u16string(1, static_cast<char16_t>(*c)));
            kept += bytes.size() == 2;
        } else {
            EXPECT_EQ(DecodeCp932(bytes), Travel(value));
            duplicates += back.has_value();
        }
    }
    // Microsoft's table has 7,724 pairs, plus 1,880 user-defined ones; 398 of them re-encode
    // elsewhere.
    EXPECT_EQ(kept, 7724 + 1880 - 398);
    EXPECT_EQ(duplicates, 398);
}

TEST(Cp932Codec, EncodingAgreesWithGlibcAndRefusesTheRest) {
    const std::u16string oneWay = u"\u00A2\u00A3\u00A5\u00AC\u2014\u2016\u203E\u2212\u301C";
    Glibc glibc;
    int accepted = 0;
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::u16string text(1, static_cast<char16_t>(c));
        const auto bytes = glibc.Encode(c);
        SCOPED_TRACE(static_cast<unsigned>(c));
        if (bytes && (glibc.Decode(*bytes) == c || oneWay.find(text) != std::u16string::npos)) {
            EXPECT_EQ(EncodeCp932(text, kWhere), *bytes);
            ++accepted;
        } else {
            EXPECT_THROW(EncodeCp932(text, kWhere), UnencodableCharError);
        }
    }
    // One character per pair that round-trips, the 63 half-width katakana and the nine.
    EXPECT_EQ(accepted, 7724 + 1880 - 398 + 63 + 9);
}
#else
TEST(Cp932Codec, PairsDecodeAsWindowsDecodesThem) {
    WindowsCp932 windows;
    int kept = 0;
    int duplicates = 0;
    for (const std::string& bytes : ShortStrings()) {
        if (bytes.size() != 2 || !IsLead(static_cast<unsigned char>(bytes[0])) ||
            !IsTrail(static_cast<unsigned char>(bytes[1]))) {
            continue;
        }
        const auto c = windows.Decode(bytes);
        const auto back = c ? windows.Encode(*c) : std::nullopt;
        SCOPED_TRACE(Hex(bytes));
        if (back == bytes) {
            EXPECT_EQ(DecodeCp932(bytes), std::u16string(1, *c));
            ++kept;
        } else {
            EXPECT_EQ(DecodeCp932(bytes), Travel(static_cast<unsigned char>(bytes[0]) << 8 |
                                                 static_cast<unsigned char>(bytes[1])));
            duplicates += back.has_value();
        }
    }
    // The same counts as glibc's: Microsoft's 7,724 pairs and 1,880 user-defined ones, of which
    // 398 re-encode elsewhere.
    EXPECT_EQ(kept, 7724 + 1880 - 398);
    EXPECT_EQ(duplicates, 398);
}

TEST(Cp932Codec, EncodingAgreesWithWindowsAndRefusesTheRest) {
    // The nine one-way JIS forms are the tool's own addition (Windows writes '?' for them), and
    // U+0080 is Windows' alone; both are fixed cases.
    const std::u16string own = u"\u0080\u00A2\u00A3\u00A5\u00AC\u2014\u2016\u203E\u2212\u301C";
    WindowsCp932 windows;
    int accepted = 0;
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::u16string text(1, static_cast<char16_t>(c));
        if (own.find(text) != std::u16string::npos) continue;
        const auto bytes = windows.Encode(static_cast<char16_t>(c));
        SCOPED_TRACE(static_cast<unsigned>(c));
        if (bytes && windows.Decode(*bytes) == c) {
            EXPECT_EQ(EncodeCp932(text, kWhere), *bytes);
            ++accepted;
        } else {
            EXPECT_THROW(EncodeCp932(text, kWhere), UnencodableCharError);
        }
    }
    // One character per pair that round-trips, and the 63 half-width katakana.
    EXPECT_EQ(accepted, 7724 + 1880 - 398 + 63);
}
#endif

TEST(Cp932Codec, OneWayJisFormsGiveWindowsBytes) {
    struct Case {
        int line;
        std::u16string text;
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {__LINE__, u"¢", "¢", "\x81\x91"},   {__LINE__, u"£", "£", "\x81\x92"},
        {__LINE__, u"¥", "¥", "\x5C"},       {__LINE__, u"¬", "¬", "\x81\xCA"},
        {__LINE__, u"—", "—", "\x81\x5C"},  // em dash
        {__LINE__, u"‖", "‖", "\x81\x61"},   {__LINE__, u"‾", "‾", "\x7E"},
        {__LINE__, u"−", "−", "\x81\x7C"},    // minus sign
        {__LINE__, u"〜", "〜", "\x81\x60"},  // wave dash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(EncodeCp932(c.text, kWhere), c.bytes);
        EXPECT_EQ(EncodeCp932FromUtf8(c.utf8, kWhere), c.bytes);
    }
}

TEST(Cp932Codec, CharacterWithoutShiftJisFormIsRefusedByName) {
    struct Case {
        int line;
        std::u16string text;
        std::string utf8;  // the same text, when UTF-8 can carry it
        char32_t codePoint;
        std::string message;
    };
    // What every message but ゔ's ends with, after the place.
    const std::string rewriteTail = "。Shift-JIS で表せる文字に書き換えてください";
    const std::string rewrite = "（リストの 3 行目）" + rewriteTail;
    const auto AtColumn = [](int column) {
        return "（リストの 3 行目の " + std::to_string(column) + " 文字目）";
    };
    const Case cases[] = {
        {__LINE__, u"ゔ", "ゔ", 0x3094,
         "文字「ゔ」（U+3094）は Shift-JIS で表せません（リストの 3 "
         "行目）。「ヴ」に書き換えてください"},
        {__LINE__, u"あヷ", "あヷ", 0x30F7,
         "文字「ヷ」（U+30F7）は Shift-JIS で表せません" + rewrite},
        {__LINE__, u"café", "café", 0xE9, "文字「é」（U+00E9）は Shift-JIS で表せません" + rewrite},
        {__LINE__, u"😀", "😀", 0x1F600, "文字「😀」（U+1F600）は Shift-JIS で表せません" + rewrite},
        {__LINE__, u"\U00100000", "\U00100000", 0x100000,
         "文字「\U00100000」（U+100000）は Shift-JIS で表せません" + rewrite},
        // An invisible character is placed by its column, in characters, not bytes.
        {__LINE__, u"\u0085", "\u0085", 0x85,
         "文字 U+0085 は Shift-JIS で表せません" + AtColumn(1) + rewriteTail},
        {__LINE__, std::u16string(1, char16_t{0xD800}), "", 0xD800,
         "文字 U+D800 は Shift-JIS で表せません" + AtColumn(1) + rewriteTail},
        {__LINE__, std::u16string{u'a', char16_t{0xDE00}}, "", 0xDE00,
         "文字 U+DE00 は Shift-JIS で表せません" + AtColumn(2) + rewriteTail},
        {__LINE__, std::u16string{char16_t{0xD83D}, u'x'}, "", 0xD83D,
         "文字 U+D83D は Shift-JIS で表せません" + AtColumn(1) + rewriteTail},
        {__LINE__, u"aあ\u00A0い", "aあ\u00A0い", 0xA0,
         "見えない文字のノーブレークスペース（U+00A0）は Shift-JIS で表せません" + AtColumn(3) +
             "。削除するか、半角の空白に書き換えてください"},
        {__LINE__, u"\u200Bか", "\u200Bか", 0x200B,
         "見えない文字のゼロ幅スペース（U+200B）は Shift-JIS で表せません" + AtColumn(1) +
             "。削除してください"},
        {__LINE__, u"かき\uFEFF", "かき\uFEFF", 0xFEFF,
         "見えない文字の BOM（U+FEFF）は Shift-JIS で表せません" + AtColumn(3) +
             "。削除してください"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_THAT([&] { EncodeCp932(c.text, kWhere); },
                    AllOf(ThrowsMessage<UnencodableCharError>(StrEq(c.message)),
                          Throws<UnencodableCharError>(
                              Property(&UnencodableCharError::CodePoint, c.codePoint))));
        if (c.utf8.empty()) continue;
        EXPECT_THAT([&] { EncodeCp932FromUtf8(c.utf8, kWhere); },
                    ThrowsMessage<UnencodableCharError>(StrEq(c.message)));
    }
}

TEST(Cp932Codec, PlaneFifteenCodePointIsAcceptedOnlyWhereTheDecoderMakesIt) {
    struct Accepted {
        int line;
        std::u16string text;
        std::string utf8;
        std::string bytes;
    };
    const Accepted accepted[] = {
        {__LINE__, u"\U000F0081", "\U000F0081", "\x81"},           // a lone lead byte at the end
        {__LINE__, u"\U000F0081 \n", "\U000F0081 \n", "\x81 \n"},  // before bytes no pair starts
        {__LINE__, u"\U000F0080A", "\U000F0080A",
         "\x80"
         "A"},  // not a lead byte: anything follows
        {__LINE__, u"\U000F00FF", "\U000F00FF", "\xFF"},
        {__LINE__, u"\U000F8540", "\U000F8540", "\x85\x40"},  // an unassigned pair
        {__LINE__, u"\U000FEB7E\U000F0081", "\U000FEB7E\U000F0081", "\xEB\x7E\x81"},
    };
    for (const Accepted& c : accepted) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(EncodeCp932(c.text, kWhere), c.bytes);
        EXPECT_EQ(EncodeCp932FromUtf8(c.utf8, kWhere), c.bytes);
        EXPECT_EQ(DecodeCp932(c.bytes), c.text);
    }

    struct Refused {
        int line;
        std::u16string text;
        std::string utf8;
        char32_t codePoint;
    };
    const Refused refused[] = {
        {__LINE__, u"a\U000F000Ab", "a\U000F000Ab", 0xF000A},  // would be a line feed
        {__LINE__, u"\U000F000D", "\U000F000D", 0xF000D},
        {__LINE__, u"\U000F0000", "\U000F0000", 0xF0000},
        {__LINE__, u"\U000F0041", "\U000F0041", 0xF0041},  // bytes that decode: "A"
        {__LINE__, u"\U000F00B1", "\U000F00B1", 0xF00B1},  // ｱ
        {__LINE__, u"\U000F8140", "\U000F8140", 0xF8140},  // 　
        {__LINE__, u"\U000F8120", "\U000F8120", 0xF8120},  // a lead byte with no trail
        {__LINE__, u"\U000F4081", "\U000F4081", 0xF4081},  // no lead byte
        {__LINE__, u"\U000FFFFF", "\U000FFFFF", 0xFFFFF},
        // A lone lead byte before a byte that would be its trail.
        {__LINE__, u"\U000F0081A", "\U000F0081A", 0xF0081},
        {__LINE__, u"\U000F0081あ", "\U000F0081あ", 0xF0081},
        {__LINE__, u"\U000F00E0\U000F00E0", "\U000F00E0\U000F00E0", 0xF00E0},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.line);
        const auto refusal =
            Throws<UnencodableCharError>(Property(&UnencodableCharError::CodePoint, c.codePoint));
        EXPECT_THAT([&] { EncodeCp932(c.text, kWhere); }, refusal);
        EXPECT_THAT([&] { EncodeCp932FromUtf8(c.utf8, kWhere); }, refusal);
    }
}

TEST(Cp932Codec, Utf8TextBothWays) {
    struct Case {
        int line;
        std::string bytes;
        std::string utf8;
    };
    const Case cases[] = {
        {__LINE__, "\x82\xA0\x8A\xBF\xB1", "あ漢ｱ"},
        {__LINE__, "\x81\x60", "～"},
        {__LINE__, "\x85\x40", "\U000F8540"},  // unassigned pair
        {__LINE__, "\x81", "\U000F0081"},      // stray lead byte
        {__LINE__, std::string("\0\x7F", 2), std::string("\0\x7F", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(DecodeCp932ToUtf8(c.bytes), c.utf8);
        EXPECT_EQ(EncodeCp932FromUtf8(c.utf8, kWhere), c.bytes);
    }
}

TEST(Cp932Codec, InvalidUtf8IsRefused) {
    struct Case {
        int line;
        std::string utf8;
    };
    const Case cases[] = {
        {__LINE__, "\xC0\xAF"},          // overlong '/'
        {__LINE__, "\xC1\xBF"},          // overlong
        {__LINE__, "\xE0\x80\xAF"},      // overlong
        {__LINE__, "\xF0\x8F\xBF\xBF"},  // overlong
        {__LINE__, "\xED\xA0\x80"},      // surrogate U+D800
        {__LINE__, "\xED\xBF\xBF"},      // surrogate U+DFFF
        {__LINE__, "\xF4\x90\x80\x80"},  // U+110000
        {__LINE__, "\xF5\x80\x80\x80"},
        {__LINE__, "\xFF"},
        {__LINE__, "a\x80"},         // continuation byte alone
        {__LINE__, "\xE3\x81"},      // cut at the end
        {__LINE__, "\xE3\x81x"},     // cut before another character
        {__LINE__, "\xF0\x9F\x98"},  // cut emoji
        {__LINE__, "ゔ\xFF"},        // reported before the character Shift-JIS lacks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_THAT([&] { EncodeCp932FromUtf8(c.utf8, "（--prefix の値）"); },
                    ThrowsMessage<InvalidUtf8Error>(
                        StrEq("UTF-8 として読めないバイトがあります（--prefix の値）")));
    }
}

TEST(Cp932Codec, DecodesToNoCodePointTheEditorRewrites) {
    // The text editor turns these into a space or a line break. CR appears only where the bytes
    // hold one.
    const std::u16string rewritten = u"\u00A0\u2028\u2029\uFDD0\uFDD1\r";
    for (const std::string& bytes : ShortStrings()) {
        if (bytes.find('\r') != std::string::npos) continue;
        ASSERT_EQ(DecodeCp932(bytes).find_first_of(rewritten), std::u16string::npos) << Hex(bytes);
    }
}

}  // namespace
}  // namespace tovalune
