/*
 * Checks a stream buffer that takes UTF-8 bytes from an ostream and hands UTF-16 text to a
 * callback. Text goes out at a flush or when the buffer is destroyed, and a character cut by a
 * flush is held back until its remaining bytes arrive. The callback's result decides whether the
 * stream stays good.
 */
#include "core/text/utf16_stream_buffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tovalune {
namespace {

// What a console was handed, one string per call.
struct Received {
    std::vector<std::u16string> pieces;
    std::u16string All() const {
        std::u16string all;
        for (const std::u16string& piece : pieces) all += piece;
        return all;
    }
};

TEST(Utf16StreamBuffer, HandsOnWholeCharactersAtEachFlushWhereverTheBytesWereCut) {
    struct Case {
        int line;
        std::vector<std::string> flushed;  // written, then flushed, one after another
        std::vector<std::u16string> pieces;
    };
    // The literal holding \x80 is split before "b", which would otherwise be read as another digit
    // of the hex escape.
    const Case cases[] = {
        {__LINE__, {"使い方: a\n"}, {u"使い方: a\n"}},
        // あ (E3 81 82) and 😀 (F0 9F 98 80) cut between flushes wait for their rest.
        {__LINE__, {"x\xE3\x81", "\x82y"}, {u"x", u"あy"}},
        {__LINE__, {"\xF0", "\x9F\x98", "\x80"}, {u"\U0001F600"}},
        // Bytes that are not UTF-8 go on at once, one U+FFFD each.
        {__LINE__,
         {"a\xFF\x80"
          "b"},
         {u"a\uFFFD\uFFFDb"}},
        {__LINE__, {"\xE3\x81", "z"}, {u"\uFFFD\uFFFDz"}},
        {__LINE__, {"", "\n"}, {u"\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Received received;
        {
            Utf16StreamBuffer buffer([&received](std::u16string_view text) {
                received.pieces.emplace_back(text);
                return true;
            });
            std::ostream stream(&buffer);
            for (const std::string& piece : c.flushed) {
                stream << piece;
                stream.flush();
                EXPECT_TRUE(stream.good());
            }
        }
        // Compared after the buffer is gone, so anything its destructor added would show up as an
        // extra piece.
        EXPECT_EQ(received.pieces, c.pieces);
    }
}

TEST(Utf16StreamBuffer, NothingIsHandedOnBeforeAFlushAndACutCharacterGoesAtTheEnd) {
    Received received;
    {
        Utf16StreamBuffer buffer([&received](std::u16string_view text) {
            received.pieces.emplace_back(text);
            return true;
        });
        std::ostream stream(&buffer);
        stream << "ab" << 'c' << "\xE3\x81";
        EXPECT_TRUE(received.pieces.empty());
    }
    // The two bytes left of あ can no longer be completed, so each becomes its own U+FFFD.
    EXPECT_EQ(received.All(), u"abc\uFFFD\uFFFD");
}

TEST(Utf16StreamBuffer, AConsoleThatTakesNothingFailsTheStream) {
    // The callback reports failure, which the stream learns of only at the flush.
    Utf16StreamBuffer buffer([](std::u16string_view) { return false; });
    std::ostream stream(&buffer);
    stream << "text";
    EXPECT_TRUE(stream.good());
    stream.flush();
    EXPECT_TRUE(stream.bad());
}

}  // namespace
}  // namespace tovalune
