// A file name from the system that UTF-8 cannot hold (a surrogate without its pair, which NTFS
// allows) is reported as a name that cannot be converted, never opened as another file's name.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_files.h"
#include "tests/window_win32/dialog_answerer.h"
#include "tests/window_win32/win32_window.h"

namespace tovalune::test {
namespace {

TEST(Win32DroppedName, ANameUtf8CannotHoldIsReportedAndTheEditorKeepsItsText) {
    const TempFolder folder;
    CopyTemplates(TestDataFolder(), folder.Path());
    const CurrentFolder current(folder.Path());
    // "a", a lone high surrogate, ".txt"; beside it the file its U+FFFD form would name.
    const std::wstring lone = folder.Path().wstring() + L"\\a\xD800.txt";
    const std::wstring replaced = folder.Path().wstring() + L"\\a\xFFFD.txt";
    WriteBytes(replaced, "\x82\xa0\r\n");  // あ
    Win32Window window;
    window.Form().Memo1->SetLines({"old"});
    DialogsSeen seen;
    const DialogAnswers answers;
    {
        const DialogAnswerer answerer(answers, seen);
        ::SendMessageW(window.Of(&window.Form()), WM_DROPFILES,
                       reinterpret_cast<WPARAM>(DroppedFiles({lone})), 0);
        Win32Window::Pump();
    }
    ASSERT_EQ(seen.errorBoxes.size(), 1u);
    ASSERT_EQ(seen.errorBoxes[0].size(), 2u);
    // The lone surrogate shown by its number, as every message shows what it cannot show.
    EXPECT_EQ(seen.errorBoxes[0][0],
              "ファイル " + Utf8(folder.Path().wstring()) + "\\a\\ud800.txt は開けません");
    EXPECT_EQ(window.Form().Memo1->Lines(), LineList{"old"});
}

}  // namespace
}  // namespace tovalune::test
