/*
 * Takes a plugin's temporary file from its bytes to the reply written back. ParsePluginFile cuts
 * the bytes into sections or throws a FileOpenError with the reason; PluginReply takes the parsed
 * file and a list of lines and gives the whole text with those lines put in. PluginInsertLines
 * builds such lines from a lyric list, a note template and the table filled by FillBoinTable. The
 * table cases carry their __LINE__, which SCOPED_TRACE prints, so a failure points at the row and
 * not at the loop.
 */
#include "ust/plugin_file.h"

#include <gtest/gtest.h>

#include "core/files/file_error.h"
#include "tests/support/test_bytes.h"
#include "ust/plugin_reply.h"

namespace tovalune {
namespace {

using test::Lines;
using test::ListOf;
using test::Sjis;
using Strings = std::vector<std::string>;

// Line numbers in the reasons count from 1 and include the header lines, with LF as with CRLF: in
// the case with "; comment" that line follows two headers and three key lines, so it is the 6th.
TEST(PluginFileTest, FilesThatAreNoPluginFilesAreRefusedNamingWhy) {
    struct Case {
        int line;
        std::string bytes;
        std::string reason;
    };
    // Bytes with a NUL in them are built with an explicit length, since a plain literal would end
    // at the first NUL. The UTF-16 case is 6 bytes: the mark FF FE, then "[" and "#" with a zero
    // byte after each.
    const Case cases[] = {
        {__LINE__, "",
         "UTAU や OpenUtau のプラグイン用のファイルではありません（[#SETTING] も"
         "ノートもありません）"},
        {__LINE__, "Tempo=120\r\nLength=480\r\n",
         "UTAU や OpenUtau のプラグイン用のファイルではありません（[#SETTING] もノートも"
         "ありません）"},
        {__LINE__, "[#SETTING]\r\nTempo=120\r\n[#NEXT]\r\nLyric=a\r\n",
         "ノートが渡されていません（ノートを 1 つ選んでから実行してください）"},
        {__LINE__, "[#SETTING]\r\nTempo=120\r\n[#0000]\r\nLyric\r\n",
         "「=」のない行があります（ファイル p.tmp の 4 行目）"},
        {__LINE__, "[#SETTING]\nTempo=120\n[#0000]\nLength=480\nLyric=a\n; comment\n",
         "「=」のない行があります（ファイル p.tmp の 6 行目）"},
        // A version line stands only under [#VERSION].
        {__LINE__, "[#SETTING]\r\nUST Version1.2\r\n[#0000]\r\nLyric=a\r\n",
         "「=」のない行があります（ファイル p.tmp の 2 行目）"},
        {__LINE__, "\xEF\xBB\xBF[#SETTING]\r\n[#0000]\r\nLyric=a\r\n",
         "Shift-JIS ではなく BOM のある UTF-8 か UTF-16 のファイルです"},
        {__LINE__, std::string("\xFF\xFE[\0#\0", 6),
         "Shift-JIS ではなく BOM のある UTF-8 か UTF-16 のファイルです"},
        {__LINE__, "[#SETTING]\r\n[#0000]\r\nLyric=a\x80\r\n",
         "Shift-JIS として読めないバイト 0x80 があります（ファイル p.tmp の 3 行目）"},
        {__LINE__, "[#SETTING]\r\n[#0000]\r\nLyric=" + std::string(1, '\0') + "\r\n",
         "Shift-JIS として読めないバイト 0x00 があります（ファイル p.tmp の 3 行目）"},
        // A lead byte before a byte that cannot follow it, and one at the very end.
        {__LINE__, "[#SETTING]\n[#0000]\nLyric=\x82\n",
         "Shift-JIS として読めないバイト 0x82 があります（ファイル p.tmp の 3 行目）"},
        {__LINE__, "[#SETTING]\n[#0000]\nLyric=a\n\x82",
         "Shift-JIS として読めないバイト 0x82 があります（ファイル p.tmp の 4 行目）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            // Reaching the next line means that nothing was thrown. An exception of another type
            // passes the catch below and fails the test by itself.
            ParsePluginFile(c.bytes, "p.tmp");
            ADD_FAILURE() << "accepted";
        } catch (const FileOpenError& error) {
            EXPECT_EQ(std::string(error.what()), "ファイル p.tmp は開けません\n" + c.reason);
            EXPECT_EQ(error.Path(), "p.tmp");
        }
    }
}

TEST(PluginFileTest, SectionsAreFoundWithTheirBytes) {
    // The bytes end without a line break, and a blank line stands before [#PREV], so the last
    // section has to reach the end of the file and SETTING has to own the blank line.
    const std::string bytes =
        "[#VERSION]\r\nUST Version1.2\r\n[#SETTING]\r\nTempo=120\r\n\r\n[#PREV]\r\nLyric=R\r\n"
        "[#0003]\r\nLength=480\r\nLyric=" +
        Sjis("か") + "\r\n[#NEXT]\r\nLyric=a";
    const PluginFile file = ParsePluginFile(bytes, "p.tmp");
    EXPECT_EQ(file.bytes, bytes);
    EXPECT_EQ(file.lineBreak, "\r\n");
    Strings names;
    std::string rebuilt;
    // Laid end to end, the ranges from begin to end must give the file again, which rules out both
    // gaps and overlaps. The header range stops before the line break: for "[#0003]" it is 7 bytes
    // long.
    for (const PluginSection& s : file.sections) {
        names.push_back(s.name + (s.numbered ? "#" : ""));
        rebuilt += bytes.substr(s.begin, s.end - s.begin);
        EXPECT_EQ(bytes.substr(s.begin, s.headerEnd - s.begin), "[#" + s.name + "]");
    }
    EXPECT_EQ(names, (Strings{"VERSION", "SETTING", "PREV", "0003#", "NEXT"}));
    EXPECT_EQ(rebuilt, bytes);
    // With mixed breaks the first one counts, here LF although CRLF follows.
    EXPECT_EQ(ParsePluginFile("[#0000]\nLyric=a\r\n", "p").lineBreak, "\n");
}

TEST(PluginReplyTest, NotesGoAfterTheLastSelectedNoteAndARestSelectedAloneIsDeleted) {
    struct Case {
        int line;
        std::string file;
        std::string reply;  // "@" stands for the inserted lines "[#INSERT]", "Lyric=x"
    };
    // Deleting a rest changes only its header: [#0007] becomes [#DELETE] while its Length and
    // Lyric lines stay. "R" and "r" are both rests, "Ra" is a lyric.
    const Case cases[] = {
        {__LINE__,
         "[#SETTING]\r\nTempo=120\r\n[#PREV]\r\nLyric=a\r\n[#0000]\r\nLyric=b\r\n[#0001]\r\n"
         "Lyric=c\r\n[#NEXT]\r\nLyric=d\r\n",
         "[#SETTING]\r\nTempo=120\r\n[#PREV]\r\nLyric=a\r\n[#0000]\r\nLyric=b\r\n[#0001]\r\n"
         "Lyric=c\r\n@[#NEXT]\r\nLyric=d\r\n"},
        {__LINE__, "[#SETTING]\nTempo=120\n[#0000]\nLyric=b\n",
         "[#SETTING]\nTempo=120\n[#0000]\nLyric=b\n@"},
        // No line break at the end: one is added before the notes.
        {__LINE__, "[#SETTING]\n[#0000]\nLyric=b", "[#SETTING]\n[#0000]\nLyric=b\n@"},
        // Blank lines stay with the section they follow.
        {__LINE__, "[#0000]\r\nLyric=b\r\n\r\n[#NEXT]\r\n",
         "[#0000]\r\nLyric=b\r\n\r\n@[#NEXT]\r\n"},
        {__LINE__,
         "[#SETTING]\r\n[#PREV]\r\nLyric=a\r\n[#0007]\r\nLength=960\r\nLyric=R\r\n[#NEXT]\r\n"
         "Lyric=d\r\n",
         "[#SETTING]\r\n[#PREV]\r\nLyric=a\r\n[#DELETE]\r\nLength=960\r\nLyric=R\r\n@[#NEXT]\r\n"
         "Lyric=d\r\n"},
        {__LINE__, "[#SETTING]\n[#0000]\nLyric=r\n", "[#SETTING]\n[#DELETE]\nLyric=r\n@"},
        // Only a rest selected alone: among notes, or beside the selection, it stays.
        {__LINE__, "[#0000]\nLyric=R\n[#0001]\nLyric=b\n", "[#0000]\nLyric=R\n[#0001]\nLyric=b\n@"},
        {__LINE__, "[#PREV]\nLyric=R\n[#0000]\nLyric=b\n[#NEXT]\nLyric=R\n",
         "[#PREV]\nLyric=R\n[#0000]\nLyric=b\n@[#NEXT]\nLyric=R\n"},
        {__LINE__, "[#0000]\nLyric=Ra\n", "[#0000]\nLyric=Ra\n@"},
    };
    const LineList inserts = {"[#INSERT]", "Lyric=x"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const PluginFile file = ParsePluginFile(c.file, "p.tmp");
        std::string expected = c.reply;
        const std::string notes =
            "[#INSERT]" + std::string(file.lineBreak) + "Lyric=x" + std::string(file.lineBreak);
        // The notes take the file's own line break, so "@" becomes "[#INSERT]\r\nLyric=x\r\n" in a
        // CRLF case. Each reply needs its "@": without one, find gives npos and replace throws.
        expected.replace(expected.find('@'), 1, notes);
        EXPECT_EQ(PluginReply(file, inserts), expected);
    }
}

class PluginInsertLinesTest : public ::testing::Test {
  protected:
    PluginInsertLinesTest() { FillBoinTable(boin_); }
    TBoinTable boin_;
};

// Two kana give two notes, and a closing metronome note follows them. Both Tempo lines of the
// template are dropped, the one with spaces around its key too; the other template lines come
// first in every note, in their order.
TEST_F(PluginInsertLinesTest, AreTheBuildersNotesAsInsertsWithoutTempo) {
    UstOptions options;
    options.mode = UstMode::single;
    const LineList body = {"Length=480", "Tempo=150", " Tempo =99", "Intensity=100"};
    const LineList list = {Sjis("あか")};
    EXPECT_EQ(Lines(PluginInsertLines(list, options, body, boin_)),
              (Strings{"[#INSERT]", "Length=480", "Intensity=100", Sjis("Lyric=- あ"), "NoteNum=60",
                       "[#INSERT]", "Length=480", "Intensity=100", Sjis("Lyric=- か"), "NoteNum=60",
                       "[#INSERT]", "Length=480", "Intensity=100", Sjis("Lyric=メトロ"),
                       "Envelope=0,0,35,0,100,100,0", "PreUtterance=960", "VoiceOverlap=960",
                       "NoteNum=57"}));
}

TEST_F(PluginInsertLinesTest, RefusesWhatTheEditorCouldNotRead) {
    struct Case {
        int line;
        Strings body;
        Strings list;
        std::string message;
    };
    const Case cases[] = {
        {__LINE__,
         {"Length=480", "Intensity"},
         {"a"},
         "ノートのテンプレートの 2 行目はプラグインのノートに書けません（「キー=値」の行にし、"
         "「[#」を含めないでください）"},
        {__LINE__,
         {""},
         {"a"},
         "ノートのテンプレートの 1 行目はプラグインのノートに書けません（「キー=値」の行にし、"
         "「[#」を含めないでください）"},
        {__LINE__,
         {"Length=480", "Label=[#0001]"},
         {"a"},
         "ノートのテンプレートの 2 行目はプラグインのノートに書けません（「キー=値」の行にし、"
         "「[#」を含めないでください）"},
        {__LINE__,
         {"Length=480"},
         {},
         "挿入するノートがありません（リストを開くか、エディターに書いてください）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            PluginInsertLines(ListOf(c.list), UstOptions{}, ListOf(c.body), boin_);
            ADD_FAILURE() << "accepted";
        } catch (const TovaluneError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace tovalune
