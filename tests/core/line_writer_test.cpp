#include "core/text/line_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tovalune {
namespace {

// Every piece handed over, in order.
struct Pieces {
    std::vector<std::string> pieces;
    std::function<void(std::string_view)> write = [this](std::string_view p) {
        pieces.emplace_back(p);
    };
    std::string Joined() const {
        std::string all;
        for (const std::string& p : pieces) all += p;
        return all;
    }
};

TEST(LineWriter, GathersShortLinesIntoLargePiecesAndPassesALongLineOnItsOwn) {
    constexpr std::size_t kPiece = std::size_t{1} << 16;
    const std::string shortLine(98, 's');  // 100 bytes with its break
    const std::string longLine(3 * kPiece, 'L');
    Pieces out;
    std::string expected;
    {
        // A lambda of its own, as callers write it: the writer must keep a copy, not a reference.
        LineWriter writer([&out](std::string_view piece) { out.write(piece); });
        for (int i = 0; i < 2000; ++i) writer.Line(shortLine);
        writer.Line("");
        writer.Line(longLine);
        writer.Line(shortLine);
        writer.Finish();
    }
    for (int i = 0; i < 2000; ++i) expected += shortLine + "\r\n";
    expected += "\r\n" + longLine + "\r\n" + shortLine + "\r\n";
    EXPECT_EQ(out.Joined(), expected);
    // 200,002 bytes of short lines fill three pieces and start a fourth; the long line and its
    // break go out as they are; the last short line is the last piece.
    ASSERT_EQ(out.pieces.size(), 7u);
    for (int k = 0; k < 3; ++k) EXPECT_GT(out.pieces[k].size(), kPiece - 100);
    EXPECT_EQ(out.pieces[4], longLine);
    EXPECT_EQ(out.pieces[5], "\r\n");
}

TEST(LineWriter, NothingIsWrittenForNoLinesAndNothingTwiceAfterAFailedWrite) {
    Pieces none;
    LineWriter(none.write).Finish();
    EXPECT_TRUE(none.pieces.empty());

    int calls = 0;
    const std::function<void(std::string_view)> failing = [&calls](std::string_view) {
        ++calls;
        throw std::runtime_error("full");
    };
    LineWriter writer(failing);
    writer.Line("a");
    EXPECT_THROW(writer.Finish(), std::runtime_error);
    writer.Finish();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tovalune
