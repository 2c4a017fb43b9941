#include "core/stringtools.h"

#include <gtest/gtest.h>

#include "core/sjis_string.h"

namespace tovalune {
namespace {

TEST(IsLeadByte, MatchesTheLeadRangesOnEveryByte) {
    for (int b = 0; b < 256; ++b) {
        const bool expected = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(IsLeadByte(static_cast<unsigned char>(b)), expected) << "byte " << b;
    }
}

struct CutCase {
    int line;
    std::string s;
    std::ptrdiff_t n;
    std::string left;
    std::string right;
};

TEST(TakeLeftRight, CountBytesAndClampAtBothEnds) {
    const CutCase cases[] = {
        {__LINE__, "abc", 5, "abc", "abc"},
        {__LINE__, "abc", 3, "abc", "abc"},
        {__LINE__, "abc", 1, "a", "c"},
        {__LINE__, "abc", 0, "", ""},
        {__LINE__, "abc", -2, "", ""},
        {__LINE__, "", 2, "", ""},
        // A cut inside a double-byte character keeps just one of its bytes.
        {__LINE__, "\x82\xA0\x82\xA9", 3, "\x82\xA0\x82", "\xA0\x82\xA9"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(TakeLeft(c.s, c.n), c.left);
        EXPECT_EQ(TakeRight(c.s, c.n), c.right);
    }
}

struct MidCase {
    int line;
    std::string s;
    std::ptrdiff_t pos;
    std::ptrdiff_t n;
    std::string expected;
};

TEST(TakeMid, TakesFromAOneBasedPositionAndCutsAtTheEnd) {
    const MidCase cases[] = {
        {__LINE__, "abcd", 1, 2, "ab"}, {__LINE__, "abcd", 3, 2, "cd"},
        {__LINE__, "abcd", 4, 2, "d"},  // a two-byte piece at the last byte is one byte
        {__LINE__, "abcd", 5, 2, ""},   {__LINE__, "abcd", 9, 1, ""},
        {__LINE__, "abcd", 2, 0, ""},   {__LINE__, "", 1, 2, ""},
    };
    for (const MidCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(TakeMid(c.s, c.pos, c.n), c.expected);
    }
}

}  // namespace
}  // namespace tovalune
