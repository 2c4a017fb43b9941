/*
 * Exercises the naming of code points and bytes in hex, the conversions between UTF-8 and UTF-16,
 * and the fault details carried when text cannot be converted. The streaming decoder is fed pieces
 * and then asked what was left over, while the whole-string conversions return a fault or fill
 * their output. The table-driven tests build a fresh decoder or output strings for each row, so no
 * state passes from one row to the next. The last test reaches the same kind of fault through the
 * exception thrown by the Shift-JIS line conversion.
 */
#include "core/text/unicode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/text/shown_text.h"
#include "core/text/text_encoding.h"

namespace tovalune {
namespace {

// Code points are padded to at least four digits (0x7 gives U+0007) and grow to five or six when
// needed; bytes take two digits.
TEST(UnicodeTest, CodePointsAndBytesAreNamedInUpperCaseHex) {
    EXPECT_EQ(CodePointName(0x7), "U+0007");
    EXPECT_EQ(CodePointName(0x3094), "U+3094");
    EXPECT_EQ(CodePointName(0x1F600), "U+1F600");
    EXPECT_EQ(CodePointName(0x10FFFF), "U+10FFFF");
    EXPECT_EQ(ByteName(0x05), "0x05");
    EXPECT_EQ(ByteName(0xE3), "0xE3");
}

TEST(UnicodeTest, Utf16IsWrittenAndReadBackInEitherByteOrder) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        // Sixteen bytes are more than the text needs: two each for a and あ and four for the
        // surrogate pair of 😀 make 8. PutUtf16Bytes returns the position after what it wrote, so
        // the last one gives the length to cut to.
        std::string bytes(16, '\0');
        char* end = bytes.data();
        for (const char32_t c : {U'a', U'あ', U'😀'}) end = PutUtf16Bytes(end, c, bigEndian);
        bytes.resize(static_cast<std::size_t>(end - bytes.data()));
        EXPECT_EQ(bytes.size(), 8u);
        // Fed one byte at a time, so that units and the pair are cut between pieces.
        Utf16Decoder decoder(bigEndian);
        std::string utf8;
        // A byte that completes no unit, or a high surrogate still waiting for its partner, is not
        // a fault, so each call must return true. The output string gathers the text over all the
        // calls.
        for (const char b : bytes) ASSERT_TRUE(decoder.Feed(std::string_view(&b, 1), utf8));
        EXPECT_EQ(utf8, "aあ😀");
        EXPECT_EQ(decoder.LoneSurrogate(), std::nullopt);
        EXPECT_FALSE(decoder.OddByteLeft());
    }
}

TEST(UnicodeTest, Utf16DecoderStopsAtALoneSurrogateAndTellsOfAnOddByte) {
    struct Case {
        std::string bytes;  // little-endian
        // False when the fault shows while feeding. A high surrogate at the very end still feeds
        // as true, since its partner could come in a later piece; only LoneSurrogate, asked after
        // the last piece, reports it.
        bool fedWhole;
        std::optional<char16_t> lone;
        bool oddByte;
        std::string utf8;
    };
    // The explicit lengths keep the NUL bytes inside the strings. The second literal is split
    // because a b straight after \xD8 would be read as one more hex digit.
    const std::vector<Case> cases = {
        {std::string("a\0\x00\xDC", 4), false, u'\xDC00', false, "a"},  // a low one first
        {std::string("\x00\xD8"
                     "b\0",
                     4),
         false, u'\xD800', false, ""},                                 // a high one, unpaired
        {std::string("a\0\x00\xD8", 4), true, u'\xD800', false, "a"},  // a high one at the end
        {std::string("a\0b", 3), true, std::nullopt, true, "a"},
    };
    for (const Case& c : cases) {
        Utf16Decoder decoder(false);
        std::string utf8;
        EXPECT_EQ(decoder.Feed(c.bytes, utf8), c.fedWhole);
        EXPECT_EQ(decoder.LoneSurrogate(), c.lone);
        EXPECT_EQ(decoder.OddByteLeft(), c.oddByte);
        EXPECT_EQ(utf8, c.utf8);
    }
}

TEST(UnicodeTest, Utf16BecomesUtf8WithALoneSurrogateAsTheReplacementCharacter) {
    EXPECT_EQ(Utf8FromUtf16(u"aあ😀"), "aあ😀");
    EXPECT_EQ(Utf8FromUtf16(u""), "");
    const std::u16string lone = {u'a', u'\xD800', u'b', u'\xDC00'};
    EXPECT_EQ(Utf8FromUtf16(lone), "a\uFFFDb\uFFFD");
    EXPECT_EQ(Utf8FromUtf16(std::u16string(1, u'\xD83D')), "\uFFFD");  // a pair cut at the end
    // For a name to show, the surrogate is kept in the form ShownName shows as \ud800.
    EXPECT_EQ(ShownName(ShownUtf8FromUtf16(lone)), "a\\ud800b\\udc00");
}

TEST(UnicodeTest, NamesConvertExactlyBothWaysOrReportWhatCannotConvertAndWhere) {
    struct Case {
        int line;
        std::string utf8;
        std::u16string utf16;
        // When set, the kind also picks the direction: notUtf8 converts the utf8 column,
        // loneSurrogate the utf16 one.
        std::optional<TextFault::Kind> fault;  // converting the side that is not a name
        // Counted in units of the input, bytes for UTF-8 and 16-bit units for UTF-16, and points
        // at the start of the faulty sequence: after あ, three bytes long, a cut character is at 3.
        std::size_t offset;
        std::string before;  // what out holds up to the fault, as UTF-8
    };
    const std::u16string loneHigh = {u'a', u'\xD83D', u'b'};
    const std::u16string loneLow = {u'a', u'\xDE00'};
    const Case cases[] = {
        {__LINE__, "", u"", std::nullopt, 0, ""},
        {__LINE__, "録音 リスト😀.txt", u"録音 リスト😀.txt", std::nullopt, 0, ""},
        // UTF-8 to UTF-16: bytes that are not UTF-8, an overlong form, a surrogate, a cut end.
        {__LINE__, "a\xFF", u"", TextFault::Kind::notUtf8, 1, "a"},
        {__LINE__, "\xC0\xAF", u"", TextFault::Kind::notUtf8, 0, ""},
        {__LINE__, "あ\xED\xA0\x80", u"", TextFault::Kind::notUtf8, 3, "あ"},
        {__LINE__, "あ\xE3\x81", u"", TextFault::Kind::notUtf8, 3, "あ"},
        // UTF-16 to UTF-8: a surrogate without its pair, at the end or before another unit.
        {__LINE__, "", loneHigh, TextFault::Kind::loneSurrogate, 1, "a"},
        {__LINE__, "", loneLow, TextFault::Kind::loneSurrogate, 1, "a"},
        {__LINE__, "", std::u16string(1, u'\xD83D'), TextFault::Kind::loneSurrogate, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::u16string utf16;
        std::string utf8;
        if (!c.fault) {
            EXPECT_EQ(ConvertUtf8ToUtf16(c.utf8, utf16), std::nullopt);
            EXPECT_TRUE(utf16 == c.utf16);
            EXPECT_EQ(ConvertUtf16ToUtf8(c.utf16, utf8), std::nullopt);
            EXPECT_EQ(utf8, c.utf8);
            continue;
        }
        const std::optional<TextFault> fault = *c.fault == TextFault::Kind::notUtf8
                                                   ? ConvertUtf8ToUtf16(c.utf8, utf16)
                                                   : ConvertUtf16ToUtf8(c.utf16, utf8);
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->kind, *c.fault);
        EXPECT_EQ(fault->offset, c.offset);
        if (fault->kind == TextFault::Kind::notUtf8) {
            // Plain char may be signed, and 0xFF would then compare as -1 instead of 255.
            EXPECT_EQ(fault->byte, static_cast<unsigned char>(c.utf8[c.offset]));
            // Turned back into UTF-8 so that one column serves both directions.
            EXPECT_EQ(Utf8FromUtf16(utf16), c.before);
        } else {
            EXPECT_EQ(fault->codePoint, c.utf16[c.offset]);
            EXPECT_EQ(utf8, c.before);
        }
    }
}

TEST(UnicodeTest, AConversionFailureCarriesWhatAndWhere) {
    // Hands the fault out of the handler by value, as the exception is gone once the lambda
    // returns. An empty result means that nothing was thrown, which the ASSERT_TRUE after each
    // call catches.
    const auto faultOf = [](std::string_view utf8) -> std::optional<TextFault> {
        try {
            Utf8LineToSjis(utf8, "a.txt", 2);
        } catch (const TextDecodeError& e) {
            return e.Fault();
        }
        return std::nullopt;
    };
    const auto bad = faultOf("ab\xE3\x81");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->kind, TextFault::Kind::notUtf8);
    EXPECT_EQ(bad->byte, 0xE3);
    EXPECT_EQ(bad->offset, 2u);
    // Both a and あ exist in Shift-JIS, so the fault falls on 😀, at byte 1 + 3 = 4 of the line.
    const auto unencodable = faultOf("aあ😀");
    ASSERT_TRUE(unencodable);
    EXPECT_EQ(unencodable->kind, TextFault::Kind::unencodable);
    EXPECT_EQ(unencodable->codePoint, U'😀');
    EXPECT_EQ(unencodable->offset, 4u);
}

}  // namespace
}  // namespace tovalune
