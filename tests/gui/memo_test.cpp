// The editor's lines: the line-list rules, lossless bytes, and what typing produces.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QTextCursor>
#include <string>

#include "core/text/cp932_codec.h"
#include "ui/forms/edit.h"
#include "ui/forms/file_dialog.h"
#include "ui/forms/memo.h"
#include "ui/forms/qt/name_filters.h"
#include "ui/forms/qt/widget_access.h"

namespace tovalune {
namespace {

// Every byte but CR, LF and NUL, which cannot be inside a line read from a file.
std::string AllLineBytes() {
    // The loop adds 253 bytes, 1 to 255 without CR and LF. The counter is an int because an 8-bit
    // one could never reach 256 and the loop would not end.
    std::string bytes;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n') bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Lines must come back byte for byte, even where they are not valid Shift-JIS. The first rows also
// keep apart no lines, one empty line and two empty lines.
TEST(MemoTest, LinesSetAreTheLinesRead) {
    struct Case {
        int line;
        LineList lines;
    };
    const std::string all = AllLineBytes();
    const Case cases[] = {
        {__LINE__, {}},
        {__LINE__, {""}},
        {__LINE__, {"", ""}},
        {__LINE__, {"\x82\xA0", ""}},                          // あ, then an empty last line
        {__LINE__, {"\x82\xA0\x81\x60", "\x82\xA2\x85\x40"}},  // あ～; い and an unassigned pair
        {__LINE__,
         {"\xED\x40\x87\x90", "\x82"}},  // pairs Windows re-encodes elsewhere; a lone lead
        {__LINE__, {"\x80\xA0\xFD\xFE\xFF", "\xB1\xB2 \t\x7F\x1A\x1C"}},
        {__LINE__, {all, all.substr(1), all.substr(2)}},
    };
    // One editor serves all rows, so each row also checks that nothing remains of the lines before
    // it.
    TMemo memo(nullptr, "Memo1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        memo.SetLines(c.lines);
        EXPECT_EQ(memo.Lines(), c.lines);
        // Both ways of setting lines must give the same result; this one runs over content that is
        // already there.
        memo.ReplaceLines(c.lines);
        EXPECT_EQ(memo.Lines(), c.lines);
    }
}

TEST(MemoTest, TextTypedFollowsTheLineListRules) {
    struct Case {
        int line;
        const char16_t* text;
        LineList lines;
    };
    // A line break ends a line instead of separating two, so "a\n" is one line and "a\n\n" is "a"
    // and an empty one. CR, LF and CRLF each count as one break.
    const Case cases[] = {
        {__LINE__, u"", {}},
        {__LINE__, u"\n", {""}},
        {__LINE__, u"a", {"a"}},
        {__LINE__, u"a\n", {"a"}},
        {__LINE__, u"a\n\n", {"a", ""}},
        {__LINE__, u"a\n\nb", {"a", "", "b"}},
        {__LINE__, u"a\r\nb\rc", {"a", "b", "c"}},
    };
    TMemo memo(nullptr, "Memo1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Widget(&memo)->setPlainText(QString::fromUtf16(c.text));
        EXPECT_EQ(memo.Lines(), c.lines);
    }
}

TEST(MemoTest, JapaneseTypedThroughAnInputMethodBecomesShiftJis) {
    TMemo memo(nullptr, "Memo1");
    memo.SetLines({"\x82\xA0"});  // あ
    // SetLines ends its line with a break, so the end of the text is an empty second line. The
    // committed text therefore becomes a line of its own.
    Widget(&memo)->moveCursor(QTextCursor::End);
    // U+301C wave dash and U+2212 minus are what Linux input methods give for ～ and －.
    QInputMethodEvent commit;
    // The five characters become nine bytes: four pairs and the single byte B6 for the half-width
    // ｶ.
    commit.setCommitString(QString::fromUtf8("かキ〜−ｶ"));
    QApplication::sendEvent(Widget(&memo), &commit);
    EXPECT_EQ(memo.Lines(), (LineList{"\x82\xA0", "\x82\xA9\x83\x4C\x81\x60\x81\x7C\xB6"}));
}

TEST(MemoTest, CharacterWithoutShiftJisFormNamesItsLine) {
    TMemo memo(nullptr, "Memo1");
    Widget(&memo)->setPlainText(QString::fromUtf8("あ\nいゔ\n"));
    // Setting the text succeeds; the error comes only when the lines are read. The line number in
    // the message counts from 1.
    EXPECT_THAT([&] { memo.Lines(); },
                ThrowsMessage<UnencodableCharError>(
                    StrEq("文字「ゔ」（U+3094）は Shift-JIS で表せません（リストの 2 "
                          "行目）。「ヴ」に書き換えてください")));
}

TEST(EditTest, TextCrossesAsShiftJisAndErrorsNameThePlace) {
    TEdit edit(nullptr, "Edit1");
    edit.SetPlaceName("prefix 前");
    edit.SetText("\x82\xA0 \x85\x40");
    // あ and the space take one UTF-16 unit each, so the unassigned pair 85 40 takes two, and it
    // still returns as the same two bytes.
    EXPECT_EQ(Widget(&edit)->text().size(), 4);
    EXPECT_EQ(edit.Text(), "\x82\xA0 \x85\x40");
    // The emoji is two UTF-16 units, but the message must name it as one character, U+1F600.
    Widget(&edit)->setText(QString::fromUtf8("a😀"));
    EXPECT_THAT([&] { edit.Text(); },
                ThrowsMessage<UnencodableCharError>(
                    StrEq("文字「😀」（U+1F600）は Shift-JIS で表せません（「prefix "
                          "前」の欄）。Shift-JIS で表せる文字に書き換えてください")));
}

TEST(FileDialogTest, FiltersBecomeQtFiltersShowingTheirDescription) {
    struct Case {
        int line;
        const char* filter;
        QStringList expected;
    };
    // Descriptions and patterns alternate between the bars. "*.*" becomes "*", since Qt's "*.*"
    // would miss names without a dot; a semicolon becomes a space; a missing pattern matches
    // everything; an empty filter gives an empty list.
    const Case cases[] = {
        {__LINE__,
         "テキストファイル(*.txt)|*.txt|全ての形式(*.*)|*.*",
         {QString::fromUtf8("テキストファイル(*.txt) (*.txt)"),
          QString::fromUtf8("全ての形式(*.*) (*)")}},
        {__LINE__,
         "UTAUスクリプト形式(*.ust)|*.ust",
         {QString::fromUtf8("UTAUスクリプト形式(*.ust) (*.ust)")}},
        {__LINE__, "Lists|*.txt;*.lst", {"Lists (*.txt *.lst)"}},
        {__LINE__, "No pattern", {"No pattern (*)"}},
        {__LINE__, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ToQtNameFilters(c.filter), c.expected);
    }
}

}  // namespace
}  // namespace tovalune
