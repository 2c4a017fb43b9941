// The clean command on the editor: the clean-up's result, as one step that undo takes back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTextDocument>
#include <QtTest/QTest>
#include <string>

#include "core/reclist/list_cleanup.h"
#include "gui_test_support.h"

namespace tovalune {
namespace {

using CleanTest = FormFixture;

void Undo(TMemo* memo) { QTest::keyClick(Widget(memo), Qt::Key_Z, Qt::ControlModifier); }

TEST_F(CleanTest, EditorGetsTheCleanedLinesAndOneUndoRestoresTheText) {
    // Typed, so the text has no line break after its last line.
    const QString typed = QString::fromUtf8(
        "あ い\n"
        "ka-か\n"
        "ＡＢＣ\tあ　い  う\n"
        "\n"
        "ｶﾀｶﾅ12.ﾞ\n"
        "え ");
    // setPlainText also clears the undo history, so any undo step found after the click comes from
    // the clean.
    Widget(form_->Memo1)->setPlainText(typed);
    const LineList before = form_->Memo1->Lines();
    ASSERT_FALSE(Widget(form_->Memo1)->document()->isUndoAvailable());

    Click(form_->Button2);

    LineList expected = before;
    CleanList(expected);
    EXPECT_EQ(form_->Memo1->Lines(), expected);
    // Spelled out as well, so the test does not rest on CleanList alone. The tab in the third
    // typed line vanishes and joins ＡＢＣ to あ, the wide space breaks the line, and the two spaces
    // before う leave an empty line between い and う. The half-width kana line becomes empty but
    // stays, and the blank after え adds no line.
    EXPECT_EQ(form_->Memo1->Lines(), (LineList{Sjis("あ"), Sjis("い"), Sjis("か"), Sjis("ＡＢＣあ"),
                                               Sjis("い"), "", Sjis("う"), "", "", Sjis("え")}));

    Undo(form_->Memo1);
    EXPECT_EQ(Widget(form_->Memo1)->toPlainText(), typed);
    // With no step left after one undo, the clean was a single step.
    EXPECT_FALSE(Widget(form_->Memo1)->document()->isUndoAvailable());
}

// Only characters go, the line count stays: the editor still gets the cleaned lines, compared
// string by string rather than by the list's own equality.
TEST_F(CleanTest, CleanThatKeepsTheLineCountStillChangesTheEditor) {
    // The digit, the dot and the Latin letter go, with no blank to split on: two lines in, two
    // lines out.
    form_->Memo1->SetLines({Sjis("1.あいう"), Sjis("かa")});
    Click(form_->Button2);
    EXPECT_EQ(test::Lines(form_->Memo1->Lines()),
              (std::vector<std::string>{Sjis("あいう"), Sjis("か")}));
}

TEST_F(CleanTest, CleanListIsLeftAloneWithItsUndoHistory) {
    form_->Memo1->SetLines({Sjis("あか"), "", Sjis("アイ")});
    const QString loaded = Widget(form_->Memo1)->toPlainText();
    Widget(form_->Memo1)->moveCursor(QTextCursor::End);
    // This edit puts one step in the history. If the clean rewrote the text although nothing
    // needed cleaning, the undo below would take back that rewrite instead of this edit.
    QTest::keyClick(Widget(form_->Memo1), Qt::Key_Backspace);  // the user's one edit
    const QString edited = Widget(form_->Memo1)->toPlainText();
    ASSERT_NE(edited, loaded);

    Click(form_->Button2);
    EXPECT_EQ(Widget(form_->Memo1)->toPlainText(), edited);

    // Undo still takes back the user's edit: the clean added no step of its own.
    Undo(form_->Memo1);
    EXPECT_EQ(Widget(form_->Memo1)->toPlainText(), loaded);
    EXPECT_FALSE(Widget(form_->Memo1)->document()->isUndoAvailable());
}

TEST_F(CleanTest, UndoAndRedoReachTheEditorWhereverTheFocusIs) {
    Widget(form_.get())->activateWindow();
    // Qt reports a focus widget only while the window is active, so the focus checks below depend
    // on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(form_.get())));
    const QString typed = QString::fromUtf8("あ い\nka");
    // The blank splits the first line in two and ka is emptied, giving three lines, each ending in
    // a line break.
    const QString cleaned = QString::fromUtf8("あ\nい\n\n");
    struct Case {
        int line;
        QWidget* focus;
        Qt::KeyboardModifiers redo;
        Qt::Key redoKey;
    };
    const Case cases[] = {
        {__LINE__, Widget(form_->Button2), Qt::ControlModifier, Qt::Key_Y},
        {__LINE__, Widget(form_->Button2), Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z},
        {__LINE__, Widget(form_->ComboBox1), Qt::ControlModifier, Qt::Key_Y},
        {__LINE__, Widget(form_->RadioButton3), Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z},
        {__LINE__, Widget(form_->Memo1), Qt::ControlModifier, Qt::Key_Y},
        {__LINE__, Widget(form_->Memo1), Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Starts each case with an empty history, so steps undone or redone in the case before
        // cannot be reached.
        Widget(form_->Memo1)->setPlainText(typed);
        Click(form_->Button2);
        ASSERT_EQ(Widget(form_->Memo1)->toPlainText(), cleaned);
        c.focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.focus);
        // The key goes to the focused widget, not to the memo, yet the memo's text is what must
        // change.
        QTest::keyClick(c.focus, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Widget(form_->Memo1)->toPlainText(), typed);  // the whole clean in one step
        QTest::keyClick(c.focus, c.redoKey, c.redo);
        EXPECT_EQ(Widget(form_->Memo1)->toPlainText(), cleaned);
    }
}

TEST_F(CleanTest, TextFieldKeepsItsOwnUndo) {
    Widget(form_.get())->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(form_.get())));
    Widget(form_->Memo1)->setPlainText(QString::fromUtf8("あ い"));
    // Gives the memo a step that could be undone. Without it the last check would pass even if
    // Ctrl+Z went to the memo.
    Click(form_->Button2);
    Widget(form_->Edit1)->setFocus();
    QTest::keyClicks(Widget(form_->Edit1), "ab");
    QTest::keyClick(Widget(form_->Edit1), Qt::Key_Z, Qt::ControlModifier);
    // The two typed letters form one undo step in the field, so a single Ctrl+Z empties it.
    EXPECT_EQ(Widget(form_->Edit1)->text(), "");
    EXPECT_EQ(Widget(form_->Memo1)->toPlainText(), QString::fromUtf8("あ\nい\n"));
}

TEST_F(CleanTest, HundredThousandLinesAreCleanedAtOnce) {
    LineList lines;
    for (int i = 0; i < 100000; ++i) {
        // きゃ きゅ(tab)きょ123: two blanks break it, the tab and digits go.
        lines.Add("\x82\xAB\x82\xE1 \x82\xAB\x82\xE3\t\x82\xAB\x82\xE5" + std::to_string(i));
    }
    form_->Memo1->SetLines(lines);
    // Worked out before the timer starts, so that only the click is measured. The time is recorded
    // and printed but has no limit to meet.
    LineList expected = lines;
    CleanList(expected);

    QElapsedTimer timer;
    timer.start();
    Click(form_->Button2);
    const qint64 ms = timer.elapsed();
    RecordProperty("clean_100k_lines_ms", std::to_string(ms));
    std::printf("clean of 100000 lines: %lld ms\n", static_cast<long long>(ms));

    EXPECT_EQ(form_->Memo1->Lines(), expected);
    // Each line splits at its space into きゃ and きゅきょ, so 100000 lines become 200000.
    EXPECT_EQ(form_->Memo1->Lines().Count(), 200000u);
    Undo(form_->Memo1);
    EXPECT_EQ(form_->Memo1->Lines(), lines);
}

}  // namespace
}  // namespace tovalune
