/*
 * Runs TakeLeft and TakeRight over one shared table of byte counts, including counts beyond the
 * string and below zero.
 */
#include "core/text/stringtools.h"

#include <gtest/gtest.h>

#include <string>

namespace tovalune {
namespace {

struct CutCase {
    int line;
    std::string s;
    // Signed, so that a row can ask for -2 bytes, which must give an empty string instead of
    // wrapping to a huge count.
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

}  // namespace
}  // namespace tovalune
