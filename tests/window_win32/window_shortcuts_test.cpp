// Ctrl+O and Ctrl+S on the Win32 window: the open and make commands from wherever the focus is.

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/test_files.h"
#include "tests/window_win32/dialog_answerer.h"
#include "tests/window_win32/win32_window.h"

namespace tovalune::test {
namespace {

TEST(Win32ShortcutTest, CtrlOOpensAndCtrlSMakesWhereverTheFocusIs) {
    const TempFolder folder;
    CopyTemplates(TestDataFolder(), folder.Path());
    const CurrentFolder current(folder.Path());
    Win32Window window;
    TForm1& f = window.Form();
    const std::string list = Utf8(folder.Path() / PathOf("リスト.txt"));
    WriteBytes(PathOf(list), "\x82\xa0\r\n");  // あ
    const std::string ust = Utf8(folder.Path() / PathOf("出力.ust"));
    // The element type is spelled out because the controls' pointer types differ and none could be
    // deduced.
    for (TControl* focus : std::initializer_list<TControl*>{f.Memo1, f.Edit1, f.Edit2, f.Button2,
                                                            f.RadioButton3, f.ComboBox1}) {
        SCOPED_TRACE(focus->Name());
        // Removes the last round's file, so that the one read below was made in this round and no
        // question about replacing it comes up. In the first round there is none, which remove
        // accepts.
        std::filesystem::remove(PathOf(ust));
        // Emptied so that the lines expected after Ctrl+O can only come from this round's opening;
        // Ctrl+S then makes its UST from them.
        f.Memo1->SetLines({});
        ::SetFocus(window.Of(focus));
        DialogsSeen opened;
        {
            const DialogAnswers answers{.fileName = list};
            // Each command has its own answerer and record, so each count of one dialog belongs to
            // that key alone.
            const DialogAnswerer answerer(answers, opened);
            window.PressKey('O', true);
        }
        EXPECT_EQ(opened.fileDialogs, 1);
        EXPECT_EQ(f.Memo1->Lines(), (LineList{"\x82\xa0"}));
        DialogsSeen made;
        {
            const DialogAnswers answers{.fileName = ust};
            const DialogAnswerer answerer(answers, made);
            window.PressKey('S', true);
        }
        EXPECT_EQ(made.fileDialogs, 1);
        EXPECT_NE(ReadBytes(PathOf(ust)).find("[#TRACKEND]"), std::string::npos);
    }
}

}  // namespace
}  // namespace tovalune::test
