#include "core/reclist/list_cleanup.h"

#include <algorithm>
#include <random>

#include "core/files/line_list_file.h"
#include "core/text/cp932_codec.h"
#include "tests/support/test_preamble.h"

namespace tovalune {
namespace {

struct CleanCase {
    int line;
    Strings in;
    Strings out;
};

const std::vector<CleanCase>& CleanCases() {
    const std::string a = Sjis("あ"), i = Sjis("い"), u = Sjis("う"), ka = Sjis("か");
    const std::string wide = Sjis("　");
    static const std::vector<CleanCase> cases = {
        {__LINE__, {a + " " + i}, {a, i}},
        {__LINE__, {a + wide + i}, {a, i}},
        {__LINE__, {a + "  " + i}, {a, "", i}},
        {__LINE__, {a + wide + wide + i}, {a, "", i}},
        {__LINE__, {a + " " + i + wide + u}, {a, i, u}},
        {__LINE__, {" " + a}, {"", a}},
        {__LINE__, {wide + a}, {"", a}},
        // A line other than the last that ends in a blank is followed by a new empty line.
        {__LINE__, {a + " ", i}, {a, "", i}},
        // The last line's empty rest after a final blank is not added...
        {__LINE__, {a, i + " "}, {a, i}},
        {__LINE__, {i + wide}, {i}},
        {__LINE__, {" "}, {""}},
        // ...but a second blank still leaves one empty line.
        {__LINE__, {i + "  "}, {i, ""}},
        // A rest made only of single bytes is a line of its own that cleans to empty.
        {__LINE__, {a + " b"}, {a, ""}},
        {__LINE__, {"1." + a + i + u}, {a + i + u}},
        {__LINE__, {"ka-" + ka}, {ka}},
        {__LINE__, {a + "\t" + i}, {a + i}},
        {__LINE__, {Sjis("ｱｲｳ") + a}, {a}},  // half-width katakana are single bytes
        {__LINE__, {Sjis("ＡＢＣ１")}, {Sjis("ＡＢＣ１")}},
        {__LINE__, {Sjis("漢字、か")}, {Sjis("漢字、か")}},
        // A blank or tab straight after a lead byte is that character's second byte.
        {__LINE__, {"\x82 " + a}, {"\x82 " + a}},
        {__LINE__, {"\x82\t"}, {"\x82\t"}},
        {__LINE__, {"\x81\x81@"}, {"\x81\x81"}},  // 0x81 0x40 only counts at a boundary
        {__LINE__, {a + "\x82"}, {a + "\x82"}},   // a lone lead byte at the end stays
        {__LINE__, {"", a, ""}, {"", a, ""}},
        {__LINE__, {}, {}},
    };
    return cases;
}

// The bytes that the streaming cleaner writes for lines read in encoding.
std::string Streamed(TextEncoding encoding, const Strings& lines) {
    std::string bytes;
    ListCleaner cleaner(encoding, "list.txt",
                        [&bytes](std::string_view piece) { bytes.append(piece); });
    for (const std::string& line : lines) cleaner.Line(line);
    cleaner.Finish();
    return bytes;
}

std::string CleanedInMemory(const Strings& lines) {
    LineList list = ListOf(lines);
    CleanList(list);
    return list.Text();
}

TEST(CleanList, BreaksAtBlanksAndDropsSingleBytes) {
    for (const CleanCase& c : CleanCases()) {
        SCOPED_TRACE(c.line);
        LineList list = ListOf(c.in);
        CleanList(list);
        EXPECT_EQ(Lines(list), c.out);
    }
}

TEST(CleanList, AddsOneLinePerBlankAndKeepsOrder) {
    LineList list;
    list.Add(Sjis("あ い　う え"));
    list.Add(Sjis("か き"));
    CleanList(list);
    EXPECT_EQ(Lines(list),
              (Strings{Sjis("あ"), Sjis("い"), Sjis("う"), Sjis("え"), Sjis("か"), Sjis("き")}));
}

TEST(CleanList, CleaningTwiceEqualsCleaningOnce) {
    std::mt19937 random(20261222);
    const std::string pieces[] = {Sjis("あ"), Sjis("キャ"), Sjis("　"), " ",    "\t",
                                  "a",        "1",          Sjis("ｶ"),  "\x82", "\x81",
                                  "\x40",     Sjis("ー"),   ""};
    for (int round = 0; round < 500; ++round) {
        LineList list;
        const int lineCount = static_cast<int>(random() % 6);
        for (int n = 0; n < lineCount; ++n) {
            std::string line;
            const int length = static_cast<int>(random() % 12);
            for (int k = 0; k < length; ++k) line += pieces[random() % std::size(pieces)];
            list.Add(line);
        }
        SCOPED_TRACE(list.Text());
        EXPECT_EQ(Streamed(TextEncoding::shiftJis, test::Lines(list)),
                  CleanedInMemory(test::Lines(list)));
        CleanList(list);
        const LineList once = list;
        CleanList(list);
        EXPECT_EQ(list, once);
    }
}

// Without full-width blanks (no piece here makes 0x81 0x40), at which CleanLine cuts though they
// are double-byte characters, a line holds a single-byte character exactly when cleaning changes
// it.
TEST(CleanList, HoldsSingleByteCharacterTellsWhetherCleaningChangesALine) {
    std::mt19937 random(20261224);
    const std::string pieces[] = {Sjis("あ"), Sjis("キャ"), " ",    "\t",      "a",
                                  Sjis("ｶ"),  "\x82",       "\x81", Sjis("ー")};
    for (int round = 0; round < 500; ++round) {
        std::string line;
        const int length = static_cast<int>(random() % 8);
        for (int k = 0; k < length; ++k) line += pieces[random() % std::size(pieces)];
        SCOPED_TRACE(line);
        LineList list{line};
        CleanList(list);
        EXPECT_EQ(HoldsSingleByteCharacter(line), list != LineList{line});
    }
    EXPECT_FALSE(HoldsSingleByteCharacter(Sjis("あ　い")));
}

TEST(ListCleaner, StreamedShiftJisGivesTheBytesOfCleanList) {
    for (const CleanCase& c : CleanCases()) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Streamed(TextEncoding::shiftJis, c.in), CleanedInMemory(c.in));
    }
    // Lines longer than one write, so that the result goes out in several pieces.
    const Strings long_lines(3, std::string(100000, 'x') + Sjis("あ い") + " ");
    EXPECT_EQ(Streamed(TextEncoding::shiftJis, long_lines), CleanedInMemory(long_lines));
}

// A Unicode list is cleaned by its Shift-JIS form: read back, the result is what CleanList makes
// of the Shift-JIS list with the same text.
TEST(ListCleaner, UnicodeListsCleanAsTheirShiftJisForm) {
    for (const CleanCase& c : CleanCases()) {
        const bool wholeCharacters =
            std::none_of(c.in.begin(), c.in.end(), [](const std::string& l) {
                return DecodeCp932ToUtf8(l).find("\xF3") !=
                       std::string::npos;  // plane 15: raw bytes
            });
        if (!wholeCharacters) continue;
        SCOPED_TRACE(c.line);
        Strings utf8;
        for (const std::string& line : c.in) utf8.push_back(DecodeCp932ToUtf8(line));
        for (const TextEncoding encoding : {TextEncoding::utf8, TextEncoding::utf8WithMark,
                                            TextEncoding::utf16le, TextEncoding::utf16be}) {
            SCOPED_TRACE(static_cast<int>(encoding));
            const std::string bytes = Streamed(encoding, utf8);
            EXPECT_TRUE(bytes.starts_with(EncodingMark(encoding)));
            test::TempFolder dir;
            test::WriteBytes(dir.File("clean.txt"), bytes);
            LineList back;
            LoadLineListFromFile(back, dir.File("clean.txt"));
            EXPECT_EQ(back.Text(), CleanedInMemory(c.in));
        }
    }
}

TEST(ListCleaner, KeptCharactersAreWrittenAsTheyWereRead) {
    struct Case {
        int line;
        TextEncoding encoding;
        Strings in;  // UTF-8
        std::string bytes;
    };
    const Case cases[] = {
        // U+301C and U+2212 have Shift-JIS forms that read back as U+FF5E and U+FF0D.
        {__LINE__, TextEncoding::utf8, {"あ〜 −ｱa\tい"}, "あ〜\r\n−い\r\n"},
        {__LINE__,
         TextEncoding::utf8WithMark,
         {"か　き ", "く"},
         "\xEF\xBB\xBFか\r\nき\r\n\r\nく\r\n"},
        {__LINE__,
         TextEncoding::utf16le,
         {"あ〜 い"},
         std::string("\xFF\xFE\x42\x30\x1C\x30\r\0\n\0\x44\x30\r\0\n\0", 16)},
        {__LINE__, TextEncoding::utf16be, {"ア"}, std::string("\xFE\xFF\x30\xA2\0\r\0\n", 8)},
        {__LINE__, TextEncoding::utf16le, {}, "\xFF\xFE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Streamed(c.encoding, c.in), c.bytes);
    }
}

TEST(ListCleaner, UnreadableLineNamesTheFileAndTheLine) {
    EXPECT_THAT(
        [] {
            Streamed(TextEncoding::utf8, {"あ", "い", "うゔ"});
        },
        ::testing::ThrowsMessage<TextDecodeError>(
            ::testing::StrEq("文字「ゔ」（U+3094）は Shift-JIS で表せません（ファイル "
                             "list.txt の 3 行目）。「ヴ」に書き換えてください")));
}

}  // namespace
}  // namespace tovalune
