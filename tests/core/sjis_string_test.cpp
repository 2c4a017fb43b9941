/*
 * Checks IsLeadByte against the two double-byte lead ranges for all 256 byte values, so both edges
 * of each count.
 */
#include "core/text/sjis_string.h"

#include <gtest/gtest.h>

namespace tovalune {
namespace {

TEST(IsLeadByte, MatchesTheLeadRangesOnEveryByte) {
    for (int b = 0; b < 256; ++b) {
        const bool expected = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(IsLeadByte(static_cast<unsigned char>(b)), expected) << "byte " << b;
    }
}

}  // namespace
}  // namespace tovalune
