#include "core/text/text_encoding.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/files/line_list_file.h"
#include "core/reclist/mora_split.h"
#include "core/text/line_list.h"
#include "core/text/text_reader.h"
#include "tests/support/test_preamble.h"

namespace tovalune {
namespace {

using test::Utf16;

const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kLeMark = "\xFF\xFE";
const std::string kBeMark = "\xFE\xFF";

struct ReadCase {
    int line;
    std::string bytes;
    TextEncoding encoding;
    Strings lines;        // Shift-JIS
    std::string message;  // the error, with {} for the file's name; empty when none
};

const ReadCase kReadCases[] = {
    {__LINE__,
     kUtf8Mark + "あか\r\nさ\r\n",
     TextEncoding::utf8WithMark,
     {Sjis("あか"), Sjis("さ")},
     ""},
    {__LINE__, kUtf8Mark, TextEncoding::utf8WithMark, {}, ""},
    {__LINE__,
     kLeMark + Utf16(u"あか\r\nさ\rた\n", false),
     TextEncoding::utf16le,
     {Sjis("あか"), Sjis("さ"), Sjis("た")},
     ""},
    {__LINE__,
     kBeMark + Utf16(u"あか\r\n\r\nさ", true),
     TextEncoding::utf16be,
     {Sjis("あか"), "", Sjis("さ")},
     ""},
    {__LINE__, "あいう\nきゃ_きゅ\n", TextEncoding::utf8, {Sjis("あいう"), Sjis("きゃ_きゅ")}, ""},
    {__LINE__, "abc\r\ndef", TextEncoding::shiftJis, {"abc", "def"}, ""},
    {__LINE__,
     Sjis("あいうえお\r\nかきくけこ"),
     TextEncoding::shiftJis,
     {Sjis("あいうえお"), Sjis("かきくけこ")},
     ""},
    {__LINE__, Sjis("録音表\r\n漢字"), TextEncoding::shiftJis, {Sjis("録音表"), Sjis("漢字")}, ""},
    {__LINE__, "\xB1\xB2\xB3", TextEncoding::shiftJis, {"\xB1\xB2\xB3"}, ""},  // ｱｲｳ
    {__LINE__, "ｱｲｳ", TextEncoding::utf8, {"\xB1\xB2\xB3"}, ""},
    // Valid UTF-8 up to a Shift-JIS character: the file as a whole is not UTF-8.
    {__LINE__, "あ" + Sjis("あ"), TextEncoding::shiftJis, {"あ" + Sjis("あ")}, ""},
    // A stray 0x80 is no UTF-8 (nor ASCII): the file is Shift-JIS, read byte for byte.
    {__LINE__, "あ\x80い\n", TextEncoding::shiftJis, {"あ\x80い"}, ""},
    // A mark means what it says even when Shift-JIS follows: the bytes are refused.
    {__LINE__,
     kUtf8Mark + "あ\n" + Sjis("い"),
     TextEncoding::utf8WithMark,
     {},
     "UTF-8 として読めないバイト 0x82 があります（ファイル {} の 2 行目）"},
    // U+0000 ends the text; what follows it is never looked at.
    {__LINE__, std::string("あ\0い", 7), TextEncoding::utf8, {Sjis("あ")}, ""},
    {__LINE__, std::string("あ\0\xFF", 5), TextEncoding::utf8, {Sjis("あ")}, ""},
    {__LINE__,
     kUtf8Mark + std::string("あ\r\n\0\xFF", 7),
     TextEncoding::utf8WithMark,
     {Sjis("あ")},
     ""},
    {__LINE__,
     kLeMark + Utf16(std::u16string(u"あ\0い\xD800", 4), false),
     TextEncoding::utf16le,
     {Sjis("あ")},
     ""},
    // The one-way characters get Windows' bytes, the ones whose form is one byte included.
    {__LINE__,
     "〜−—‖¢£¬¥‾",
     TextEncoding::utf8,
     {"\x81\x60\x81\x7C\x81\x5C\x81\x61\x81\x91\x81\x92\x81\xCA\x5C\x7E"},
     ""},
    {__LINE__,
     "あ\nいゔ",
     TextEncoding::utf8,
     {},
     "文字「ゔ」（U+3094）は Shift-JIS で表せません（ファイル {} の 2 "
     "行目）。「ヴ」に書き換えてください"},
    {__LINE__,
     kLeMark + Utf16(u"あ\r\n😀", false),
     TextEncoding::utf16le,
     {},
     "文字「😀」（U+1F600）は Shift-JIS で表せません（ファイル {} の 2 行目）。Shift-JIS "
     "で表せる文字に書き換えてください"},
    // An invisible character is named, with its column in characters (not bytes).
    {__LINE__,
     "か\nきゃ\u00A0く",
     TextEncoding::utf8,
     {},
     "見えない文字のノーブレークスペース（U+00A0）は Shift-JIS で表せません（ファイル {} の 2 "
     "行目の 3 文字目）。削除するか、半角の空白に書き換えてください"},
    {__LINE__,
     kLeMark + Utf16(u"ア\u200B", false),
     TextEncoding::utf16le,
     {},
     "見えない文字のゼロ幅スペース（U+200B）は Shift-JIS で表せません（ファイル {} の 1 行目の "
     "2 文字目）。削除してください"},
    // The tool's own stand-ins for undecodable bytes are no characters a file may bring.
    {__LINE__,
     "\xF3\xB8\x95\x80",
     TextEncoding::utf8,
     {},
     "文字「\xF3\xB8\x95\x80」（U+F8540）は Shift-JIS で表せません（ファイル {} の 1 "
     "行目）。Shift-JIS で表せる文字に書き換えてください"},
    {__LINE__,
     kLeMark + Utf16(u"あ\n\xD800い", false),
     TextEncoding::utf16le,
     {},
     "UTF-16 の対になっていないサロゲート U+D800 があります（ファイル {} の 2 行目）"},
    {__LINE__,
     kBeMark + Utf16(u"あ\n\n\xDC00", true),
     TextEncoding::utf16be,
     {},
     "UTF-16 の対になっていないサロゲート U+DC00 があります（ファイル {} の 3 行目）"},
    {__LINE__,
     kLeMark + Utf16(u"あ\xD83D", false),
     TextEncoding::utf16le,
     {},
     "UTF-16 の対になっていないサロゲート U+D83D があります（ファイル {} の 1 行目）"},
    {__LINE__,
     kLeMark + Utf16(u"あ", false) + "A",
     TextEncoding::utf16le,
     {},
     "最後に UTF-16 の 2 バイトに満たない半端なバイトがあります（ファイル {} の 1 行目）"},
};

std::string WithFile(std::string message, const std::string& file) {
    const auto at = message.find("{}");
    if (at != std::string::npos) message.replace(at, 2, file);
    return message;
}

TEST(TextEncodingRead, EncodedFilesGiveTheirShiftJisLinesOrNameTheFault) {
    TempFolder dir;
    const std::string path = dir.File("list.txt");
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.line);
        WriteBytes(path, c.bytes);
        LineList list{"former"};
        if (c.message.empty()) {
            EXPECT_EQ(LoadLineListFromFile(list, path), c.encoding);
            EXPECT_EQ(Lines(list), c.lines);
            continue;
        }
        EXPECT_THAT([&] { LoadLineListFromFile(list, path); },
                    AllOf(ThrowsMessage<TextDecodeError>(StrEq(WithFile(c.message, path))),
                          Throws<TextDecodeError>(Property(&TextDecodeError::File, path))));
        EXPECT_EQ(Lines(list), Strings{"former"});
    }
}

TEST(TextEncodingRead, ChoiceOverridesDetection) {
    struct Case {
        int line;
        std::string bytes;
        EncodingChoice choice;
        TextEncoding encoding;
        Strings lines;
        std::string message;
    };
    const Case cases[] = {
        // Bytes that are valid UTF-8 but meant as Shift-JIS: ﾃ (0xC3) then ｩ (0xA9).
        {__LINE__, "\xC3\xA9", EncodingChoice::shiftJis, TextEncoding::shiftJis, {"\xC3\xA9"}, ""},
        {__LINE__,
         "\xC3\xA9",
         EncodingChoice::automatic,
         TextEncoding::utf8,
         {},
         "文字「é」（U+00E9）は Shift-JIS で表せません（ファイル {} の 1 行目）。Shift-JIS "
         "で表せる文字に書き換えてください"},
        {__LINE__,
         kLeMark + "a",
         EncodingChoice::shiftJis,
         TextEncoding::shiftJis,
         {kLeMark + "a"},
         ""},
        {__LINE__, "abc", EncodingChoice::utf8, TextEncoding::utf8, {"abc"}, ""},
        {__LINE__,
         kUtf8Mark + "あ",
         EncodingChoice::utf8,
         TextEncoding::utf8WithMark,
         {Sjis("あ")},
         ""},
        {__LINE__,
         "a\n" + Sjis("あ"),
         EncodingChoice::utf8,
         TextEncoding::utf8,
         {},
         "UTF-8 として読めないバイト 0x82 があります（ファイル {} の 2 行目）"},
        {__LINE__,
         kLeMark + "a",
         EncodingChoice::utf8,
         TextEncoding::utf8,
         {},
         "UTF-8 として読めないバイト 0xFF があります（ファイル {} の 1 行目）"},
    };
    TempFolder dir;
    const std::string path = dir.File("list.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes(path, c.bytes);
        LineList list;
        if (c.message.empty()) {
            EXPECT_EQ(LoadLineListFromFile(list, path, c.choice), c.encoding);
            EXPECT_EQ(Lines(list), c.lines);
        } else {
            EXPECT_THAT([&] { LoadLineListFromFile(list, path, c.choice); },
                        ThrowsMessage<TextDecodeError>(StrEq(WithFile(c.message, path))));
        }
    }
}

// A pipe that hands out its bytes in pieces of a few bytes and cannot go back.
class TrickleSource : public ByteSource {
  public:
    TrickleSource(std::string bytes, std::size_t piece) : bytes_(std::move(bytes)), piece_(piece) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min({size, piece_, bytes_.size() - at_});
        bytes_.copy(buffer, n, at_);
        at_ += n;
        return n;
    }
    bool Rewind() override { return false; }

  private:
    std::string bytes_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

TEST(TextEncodingRead, SourceThatCannotRewindGivesTheSameLinesPieceByPiece) {
    for (const std::size_t piece : {1u, 2u, 3u, 5u}) {
        for (const ReadCase& c : kReadCases) {
            SCOPED_TRACE(c.line);
            SCOPED_TRACE(piece);
            TrickleSource source(c.bytes, piece);
            Strings lines;
            try {
                TextReader reader(source, EncodingChoice::automatic, "-");
                EXPECT_EQ(reader.Encoding(), c.encoding);
                reader.ReadLines([&](std::string_view line) {
                    lines.push_back(reader.Encoding() == TextEncoding::shiftJis
                                        ? std::string(line)
                                        : Utf8LineToSjis(line, "-", lines.size() + 1));
                });
                EXPECT_EQ(lines, c.lines);
                EXPECT_EQ(c.message, "");
            } catch (const TextDecodeError& e) {
                EXPECT_EQ(e.what(), WithFile(c.message, "-"));
            }
        }
    }
}

// A NUL ends the text; what came after it is said: its line and how many bytes followed, read
// as lines and, for a Shift-JIS text, as bytes, whatever pieces the source hands out.
TEST(TextEncodingRead, NulWithBytesAfterItIsFoundWithItsLineAndTheirCount) {
    struct Case {
        int line;
        std::string bytes;
        EncodingChoice choice;
        std::size_t nulLine;  // 0: nothing said
        std::uint64_t after;
        bool more = false;
    };
    const std::string lots(std::size_t{2} << 20, 'x');
    std::string breaks;  // 400 times a CR LF, a CR and an LF: more than one sum of lanes
    for (int i = 0; i < 400; ++i) breaks += "a\r\n\rb\n";
    const Case cases[] = {
        {__LINE__, Sjis("あ\r\nい\r\nう") + std::string("\0xyz", 4), EncodingChoice::automatic, 3,
         3},
        {__LINE__,
         std::string("a\rb\nc\0"
                     "12",
                     8),
         EncodingChoice::automatic, 3, 2},
        {__LINE__, std::string("a\r\n\0b", 5), EncodingChoice::shiftJis, 2, 1},
        // Breaks of every kind on both sides of every eighth byte.
        {__LINE__, breaks + std::string("\0xy", 3), EncodingChoice::shiftJis, 1201, 2},
        {__LINE__, std::string("\0\0\0", 3), EncodingChoice::automatic, 1, 2},
        {__LINE__, std::string("abc\0", 4), EncodingChoice::automatic, 0, 0},
        {__LINE__, "abc\r\n", EncodingChoice::automatic, 0, 0},
        {__LINE__, std::string("あ\0い", 7), EncodingChoice::utf8, 1, 3},
        {__LINE__, std::string("\xEF\xBB\xBFあ\nい\0うえ", 17), EncodingChoice::automatic, 2, 6},
        // UTF-16: U+0000 ends it, the bytes after counted as bytes; a lone surrogate there is
        // not read, so not refused.
        {__LINE__,
         std::string("\xFF\xFE"
                     "a\0\n\0b\0\0\0c\0d\0",
                     14),
         EncodingChoice::automatic, 2, 4},
        {__LINE__, std::string("\xFE\xFF\0a\0\n\0\0\0x", 10), EncodingChoice::automatic, 2, 2},
        {__LINE__,
         std::string("\xFF\xFE"
                     "a\0\0\0\x00\xD8",
                     8),
         EncodingChoice::automatic, 1, 2},
        // Past a megabyte the rest is not read: it may never end.
        {__LINE__, std::string("a\0", 2) + lots, EncodingChoice::automatic, 1, kMostCountedAfterNul,
         true},
    };
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.line);
            SCOPED_TRACE(piece);
            for (const bool asBytes : {false, true}) {
                TrickleSource source(c.bytes, piece);
                TextReader reader(source, c.choice, "-");
                if (asBytes) {
                    if (reader.Encoding() != TextEncoding::shiftJis || !reader.EncodingSettled())
                        continue;
                    // As the cleaner takes them: on to the NUL.
                    reader.ReadBytes(
                        [](std::string_view p) { return p.find('\0') == std::string_view::npos; });
                } else {
                    reader.ReadLines([](std::string_view) {});
                }
                const std::optional<TextAfterNul>& after = reader.IgnoredAfterNul();
                ASSERT_EQ(after.has_value(), c.nulLine != 0) << asBytes;
                if (!after) continue;
                EXPECT_EQ(after->line, c.nulLine) << asBytes;
                EXPECT_EQ(after->bytes, c.after) << asBytes;
                EXPECT_EQ(after->more, c.more) << asBytes;
            }
        }
    }
}

// Past the few megabytes held while deciding, the file is read through and read again.
TEST(TextEncodingRead, LongFilesAreDecidedByAllTheirBytes) {
    const std::size_t lines = 500000;  // 10 bytes a line: more than is held while deciding
    std::string utf8;
    for (std::size_t n = 0; n < lines; ++n) utf8 += "あかさ\n";
    TempFolder dir;
    const std::string path = dir.File("list.txt");
    WriteBytes(path, utf8);
    LineList list;
    EXPECT_EQ(LoadLineListFromFile(list, path), TextEncoding::utf8);
    ASSERT_EQ(list.Count(), lines);
    EXPECT_EQ(list[0], Sjis("あかさ"));
    EXPECT_EQ(list[lines - 1], Sjis("あかさ"));

    // The same text with one Shift-JIS kana at its very end is Shift-JIS, byte for byte.
    WriteBytes(path, utf8 + Sjis("あ"));
    EXPECT_EQ(LoadLineListFromFile(list, path), TextEncoding::shiftJis);
    ASSERT_EQ(list.Count(), lines + 1);
    EXPECT_EQ(list[0], "あかさ");
    EXPECT_EQ(list[lines], Sjis("あ"));
}

// A pipe holds no byte of a long ASCII start: its lines go on before the choice, which the first
// other byte makes for the rest of the text.
TEST(TextEncodingRead, AsciiOnAPipeIsReadOnUndecidedAndTheFirstOtherByteDecides) {
    std::string ascii;
    while (ascii.size() < (std::size_t{5} << 20)) ascii += "ab cd\r\n";
    const std::size_t asciiLines = ascii.size() / 7;
    struct Case {
        int line;
        std::string rest;
        TextEncoding encoding;
        Strings lastLines;
    };
    const Case cases[] = {
        {__LINE__, "", TextEncoding::shiftJis, {"ab cd"}},
        {__LINE__, "x あか\nさ", TextEncoding::utf8, {"x " + Sjis("あか"), Sjis("さ")}},
        {__LINE__, "x " + Sjis("あか") + "\nz", TextEncoding::shiftJis, {"x " + Sjis("あか"), "z"}},
        // The text ends at a NUL: nothing after it decides.
        {__LINE__, std::string("x\0あ", 5), TextEncoding::shiftJis, {"x"}},
        {__LINE__, std::string("あ\0\xFF", 5), TextEncoding::utf8, {Sjis("あ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TrickleSource source(ascii + c.rest, std::size_t{1} << 16);
        TextReader reader(source, EncodingChoice::automatic, "-");
        EXPECT_FALSE(reader.EncodingSettled());
        EXPECT_EQ(reader.Encoding(), TextEncoding::shiftJis);
        Strings lines;
        std::size_t asciiSeenAs = 0;  // ASCII lines handed on while still undecided
        ReadSjisLines(reader, [&](std::string_view line, std::size_t number) {
            EXPECT_EQ(number, lines.size() + 1);
            if (!reader.EncodingSettled()) ++asciiSeenAs;
            lines.emplace_back(line);
        });
        EXPECT_EQ(reader.Encoding(), c.encoding);
        const std::size_t rest = c.rest.empty() ? 0 : c.lastLines.size();
        ASSERT_EQ(lines.size(), asciiLines + rest);
        EXPECT_EQ(lines[0], "ab cd");
        EXPECT_EQ(Strings(lines.end() - std::ssize(c.lastLines), lines.end()), c.lastLines);
        EXPECT_GT(asciiSeenAs, asciiLines / 2);
    }
}

// A device of endless NULs (/dev/zero) that even seeks: the text ends at its first byte.
TEST(TextEncodingRead, EndlessNulsEndTheTextAtOnce) {
    class Zeros : public ByteSource {
      public:
        std::size_t Read(char* buffer, std::size_t size) override {
            std::fill_n(buffer, size, '\0');
            read += size;
            return size;
        }
        bool Rewind() override { return true; }
        std::size_t read = 0;
    };
    for (const EncodingChoice choice :
         {EncodingChoice::automatic, EncodingChoice::shiftJis, EncodingChoice::utf8}) {
        Zeros zeros;
        TextReader reader(zeros, choice, "zero");
        LineList list;
        LoadLineListFrom(list, reader);
        EXPECT_EQ(list.Count(), 0u);
        EXPECT_LE(zeros.read, std::size_t{2} << 20);
    }
}

// Lists as their authors publish them in Shift-JIS: none of them is valid UTF-8, because every
// kana's lead byte (0x82, 0x83) is a UTF-8 continuation byte.
TEST(TextEncodingRead, ShiftJisListsAreNeverTakenForUtf8) {
    std::vector<std::string> lists;
    std::string cv;  // one start kana a line
    for (std::string_view run : MoraStartSet) {
        for (std::size_t i = 0; i + 1 < run.size(); i += 2)
            cv += std::string(run.substr(i, 2)) + "\r\n";
    }
    lists.push_back(cv);
    lists.push_back(Sjis("_ああいあうえあ\r\n_いいうえおい\r\n_うういうえう\r\n"));
    lists.push_back(Sjis("_あ_い_う\r\nかaさ\r\nあいR\r\n"));
    lists.push_back(
        Sjis("あかさたなはまやらわ\r\nきゃきゅきょぎゃぎゅぎょ\r\nふぁふぃふぇふぉ\r\n"));
    lists.push_back(Sjis("#録音リスト 七音版\r\nあいうえおかき\r\nヴぁヴぃヴヴぇヴぉ\r\n"));
    lists.push_back(Sjis("a ka sa\tた\r\nｶｷｸ\r\nーっんン\r\n"));
    TempFolder dir;
    const std::string path = dir.File("list.txt");
    for (const std::string& bytes : lists) {
        SCOPED_TRACE(bytes);
        WriteBytes(path, bytes);
        LineList list;
        EXPECT_EQ(LoadLineListFromFile(list, path), TextEncoding::shiftJis);
        LineList expected;
        expected.SetText(bytes);
        EXPECT_EQ(list, expected);
    }
}

}  // namespace
}  // namespace tovalune
