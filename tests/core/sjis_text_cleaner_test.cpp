#include "core/reclist/sjis_text_cleaner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/reclist/list_cleanup.h"
#include "core/text/line_list.h"
#include "tests/support/test_bytes.h"

namespace tovalune {
namespace {

using test::Sjis;

// What the in-memory clean-up makes of text read by the reading rules.
std::string CleanedInMemory(std::string_view text) {
    LineList list;
    list.SetText(text);
    CleanList(list);
    return list.Text();
}

// The cleaner's result for text handed over in pieces of pieceSize bytes.
std::string Cleaned(std::string_view text, std::size_t pieceSize) {
    std::string out;
    SjisTextCleaner cleaner([&out](std::string_view piece) { out.append(piece); });
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
        if (!cleaner.Feed(text.substr(at, pieceSize))) break;
    }
    cleaner.Finish();
    return out;
}

// Piece sizes that put the ends of pieces everywhere against the blocks of 64 bytes scanned.
constexpr std::size_t kPieceSizes[] = {1, 2, 3, 7, 63, 64, 65, 129, 100000};

void ExpectSameAsInMemory(const std::string& text) {
    const std::string expected = CleanedInMemory(text);
    for (const std::size_t size : kPieceSizes) {
        SCOPED_TRACE(size);
        EXPECT_EQ(Cleaned(text, size), expected);
    }
}

// Each case stands at every offset around the first two block boundaries, after a run of
// double-byte characters (and one single byte for the odd offsets), so that what it turns on
// (a character's second byte, a CR LF, a blank's two bytes) falls on either side of a boundary.
TEST(SjisTextCleaner, GivesTheBytesOfCleanListWhereverBlocksEnd) {
    const std::string a = Sjis("あ"), n = Sjis("ん"), vu = Sjis("ヴ"), wide = Sjis("　");
    const std::string cases[] = {
        a + " " + n + "\r\n",
        a + wide + n + "\r\n",
        wide + wide + "\r\n" + a,
        n + " \r\n" + a + "\r\n",                // a blank before a break leaves an empty line
        n + " \r\n",                             // ...but not at the end of the list
        n + wide + "\r\n",                       //
        a + "  ",                                // two blanks and no break at the end
        a + "\r" + n + "\n" + vu + "\r\n\r\n",   // lone CR, lone LF, an empty line
        a + "\r\r\n\n" + n,                      //
        n + "\x82",                              // a lone lead byte at the end stays
        n + "\x82\r\n" + a + "\x81\n",           // and before a break
        std::string("\x82 \x82\t\x81\x81@", 8),  // second bytes that alone would be dropped
        "\x81\r\x40" + a,                        // 0x40 after a break is a byte of its own
        "ab1\t." + Sjis("ｱ") + n + "x\r\ny",     // single bytes go
        a + std::string("\0", 1) + n + "\r\n",   // the text ends at NUL
        n + std::string("\x82\0", 2) + "\r\n",   //
        std::string(1, '\0'),                    //
        n + "\r\n" + std::string("\0 ", 2),      //
        "",                                      //
    };
    for (const std::string& tail : cases) {
        for (const std::size_t offset : {0, 60, 61, 62, 63, 64, 65, 66, 125, 126, 127, 128, 129}) {
            std::string text;
            while (text.size() + 2 <= offset) text += text.size() % 4 == 0 ? n : vu;
            if (text.size() < offset) text += 'x';
            text += tail;
            SCOPED_TRACE(text);
            ExpectSameAsInMemory(text);
        }
    }
}

// Long runs of bytes that could each open a character ("ん" and "ヴ" are two of them), from an
// even and an odd start, decide which byte is a second byte across many blocks; clean lines
// take the path that copies whole stretches.
TEST(SjisTextCleaner, LongLinesOfDoubleByteCharacters) {
    std::string run;
    for (int k = 0; k < 300; ++k) run += k % 3 == 0 ? Sjis("ヴ") : Sjis("ん");
    for (const std::string& text : {run, run + "\r\n" + run + "\r\n", "x" + run + "\r\n",
                                    "x" + run + " " + run + "\x82", std::string(1000, 'x') + run}) {
        SCOPED_TRACE(text.size());
        ExpectSameAsInMemory(text);
    }
}

TEST(SjisTextCleaner, RandomTextsGiveTheBytesOfCleanList) {
    std::mt19937 random(20261222);
    const std::string pieces[] = {Sjis("あ"), Sjis("ん"), Sjis("ヴ"), Sjis("キャ"), Sjis("　"),
                                  " ",        "\t",       "a",        Sjis("ｶ"),    "\x82",
                                  "\x81",     "\x40",     "\r",       "\n",         "\r\n",
                                  "\xFC",     "\xE0"};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 160);
        for (int k = 0; k < length; ++k) text += pieces[random() % std::size(pieces)];
        if (random() % 20 == 0) text.insert(random() % (text.size() + 1), 1, '\0');
        const std::size_t pieceSize = 1 + random() % 150;
        SCOPED_TRACE(text);
        ASSERT_EQ(Cleaned(text, pieceSize), CleanedInMemory(text));
    }
}

TEST(SjisTextCleaner, StopsTakingPiecesAtNul) {
    std::string out;
    SjisTextCleaner cleaner([&out](std::string_view piece) { out.append(piece); });
    EXPECT_TRUE(cleaner.Feed(Sjis("あ い")));
    EXPECT_FALSE(cleaner.Feed(std::string("\x82\xA4\0\x82\xA6", 5)));
    EXPECT_FALSE(cleaner.Feed(Sjis("お")));
    cleaner.Finish();
    EXPECT_EQ(out, Sjis("あ\r\nいう\r\n"));
}

// The result goes out in pieces as it grows, and the last break still goes when the list ends
// in a blank, long after the piece that held it was written.
TEST(SjisTextCleaner, LongListsAreWrittenInPieces) {
    std::string line = Sjis("あいうえお　かきくけこ") + "\r\n";
    std::string text;
    while (text.size() < 3 * 1000 * 1000) text += line;
    for (const std::string& end : {std::string(), Sjis("さ "), std::string(" \r\n")}) {
        std::vector<std::size_t> sizes;
        std::string out;
        SjisTextCleaner cleaner([&](std::string_view piece) {
            sizes.push_back(piece.size());
            out.append(piece);
        });
        const std::string whole = text + end;
        for (std::size_t at = 0; at < whole.size(); at += 1 << 20) {
            cleaner.Feed(std::string_view(whole).substr(at, 1 << 20));
        }
        cleaner.Finish();
        EXPECT_GT(sizes.size(), 3u);
        EXPECT_TRUE(out == CleanedInMemory(whole));  // not EXPECT_EQ: a failure would print MBs
    }
}

}  // namespace
}  // namespace tovalune
