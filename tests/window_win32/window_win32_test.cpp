// What only the Win32 window does, in this process: the program's start with a list, files
// dropped on the window, a failing command shown in the error box, and the layout scaled for the
// screen's DPI (run at 96 DPI and, in a prefix of its own, at 144).

// windows.h first: shellapi.h needs its types.
#include <windows.h>

#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text/line_list.h"
#include "tests/support/test_files.h"
#include "tests/window_win32/dialog_answerer.h"
#include "tests/window_win32/win32_window.h"
#include "ui/forms/win32/window_access.h"
#include "ui/start_window.h"

namespace tovalune::test {
namespace {

using Lines = std::vector<std::string>;

// あい / かきゃ in Shift-JIS.
const std::string kList = "\x82\xa0\x82\xa2\r\n\x82\xa9\x82\xab\x82\xe1\r\n";

LineList ListLines() {
    LineList lines;
    lines.Add("\x82\xa0\x82\xa2");
    lines.Add("\x82\xa9\x82\xab\x82\xe1");
    return lines;
}

// A folder with the templates and the list under a name with kana and a blank, made current.
class Win32FolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CopyTemplates(TestDataFolder(), folder_.Path());
        WriteBytes(folder_.Path() / PathOf(kListName), kList);
    }

    static constexpr const char* kListName = "録音 リスト.txt";
    const TempFolder folder_;
    const CurrentFolder current_{folder_.Path()};
    DialogAnswers answers_;
    DialogsSeen seen_;
};

TEST_F(Win32FolderTest, StartWithAListOpensItAndAMissingOneIsReported) {
    struct Case {
        const char* argument;
        LineList editor;
        std::vector<Lines> errorBoxes;
    };
    const Case cases[] = {
        {kListName, ListLines(), {}},
        {"無い.txt", {}, {{"ファイル 無い.txt は開けません", "ファイルがありません"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        DialogsSeen seen;
        std::unique_ptr<TForm1> form;
        {
            const DialogAnswerer answerer(answers_, seen);
            std::string program = "tovalune";
            std::string argument = c.argument;
            char* argv[] = {program.data(), argument.data(), nullptr};
            form = StartWindow(2, argv);
            Win32Window::Pump();
        }
        EXPECT_EQ(seen.errorBoxes, c.errorBoxes);
        EXPECT_TRUE(::IsWindowVisible(WindowOfControl(*form)));
        EXPECT_EQ(form->Memo1->Lines(), c.editor);
    }
}

// What Explorer hands the window for files dropped on it.
HGLOBAL DropOf(const std::vector<std::string>& paths) {
    std::wstring names;
    for (const std::string& path : paths) names += Wide(path) + L'\0';
    names += L'\0';
    const std::size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL drop = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* files = static_cast<DROPFILES*>(::GlobalLock(drop));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), names.data(),
                names.size() * sizeof(wchar_t));
    ::GlobalUnlock(drop);
    return drop;
}

TEST_F(Win32FolderTest, FilesDroppedOnTheWindowOpenTheFirstAsTheOpenCommandDoes) {
    const std::string list = Utf8(folder_.Path() / PathOf(kListName));
    const std::string missing = Utf8(folder_.Path() / PathOf("無い.txt"));
    struct Case {
        std::vector<std::string> dropped;
        LineList editor;
        std::vector<Lines> errorBoxes;
    };
    const Case cases[] = {
        {{list}, ListLines(), {}},
        {{list, missing}, ListLines(), {}},
        // The editor keeps what it had.
        {{missing}, {"old"}, {{"ファイル " + missing + " は開けません", "ファイルがありません"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped.size());
        Win32Window window;
        window.Form().Memo1->SetLines({"old"});
        DialogsSeen seen;
        {
            const DialogAnswerer answerer(answers_, seen);
            // The form takes the drops of its controls that take none themselves.
            ::SendMessageW(window.Of(&window.Form()), WM_DROPFILES,
                           reinterpret_cast<WPARAM>(DropOf(c.dropped)), 0);
            Win32Window::Pump();
        }
        EXPECT_EQ(seen.errorBoxes, c.errorBoxes);
        EXPECT_EQ(window.Form().Memo1->Lines(), c.editor);
    }
}

TEST_F(Win32FolderTest, FailureOfACommandIsShownInTheErrorBoxAndTheWindowGoesOn) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        Lines box;
    };
    const Case cases[] = {
        {"a failure with a message",
         [] { throw std::runtime_error("何かが壊れました"); },
         {"何かが壊れました"}},
        {"a failure without one", [] { throw 7; }, {"予期しないエラーが発生しました"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Win32Window window;
        TForm1& form = window.Form();
        form.Memo1->SetLines({"\x82\xa0 \x82\xa2"});  // あ い
        const std::function<void()> clean = form.Button2->OnClick;
        form.Button2->OnClick = c.fail;
        // From a button, and from a key of the whole window.
        form.AddWindowShortcut({Ctrl('Q')}, c.fail);
        DialogsSeen seen;
        {
            const DialogAnswerer answerer(answers_, seen);
            ::SendMessageW(window.Of(form.Button2), BM_CLICK, 0, 0);
            ::SetFocus(window.Of(form.Button1));
            window.PressKey('Q', true);
        }
        EXPECT_EQ(seen.errorBoxes, (std::vector<Lines>{c.box, c.box}));
        form.Button2->OnClick = clean;
        EXPECT_EQ(window.Give(WindowCommand::clean, answers_).errorBoxes.size(), 0u);
        EXPECT_EQ(form.Memo1->Lines(), (LineList{"\x82\xa0", "\x82\xa2"}));
    }
}

// Bounds in the parent's client area.
RECT BoundsInParent(HWND hwnd) {
    RECT r;
    ::GetWindowRect(hwnd, &r);
    ::MapWindowPoints(nullptr, ::GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// height < 0: the system's own, not checked.
void ExpectScaled(const char* name, const RECT& got, int left, int top, int width, int height,
                  int dpi) {
    // A scaled edge may round either way.
    const auto scaled = [dpi](LONG actual, int at96) {
        return std::abs(static_cast<int>(actual) - ::MulDiv(at96, dpi, 96)) <= 1;
    };
    EXPECT_TRUE(scaled(got.left, left) && scaled(got.top, top) && scaled(got.right, left + width) &&
                (height < 0 || scaled(got.bottom, top + height)))
        << name << " at " << dpi << " DPI: " << got.left << "," << got.top << " " << got.right
        << "," << got.bottom << " for " << left << "," << top << " " << width << "x" << height
        << " at 96";
}

TEST_F(Win32FolderTest, LayoutAndFontScaleWithTheScreensDpi) {
    Win32Window window;
    TForm1& form = window.Form();
    const HWND formWindow = window.Of(&form);
    const int dpi = static_cast<int>(::GetDpiForWindow(formWindow));
    // Set by the run in a prefix of another DPI (see scripts/wine.sh).
    if (const char* wanted = std::getenv("TOVALUNE_WINE_DPI")) {
        EXPECT_EQ(dpi, std::atoi(wanted));
    }
    RecordProperty("dpi", dpi);
    RECT client;
    ::GetClientRect(formWindow, &client);
    ExpectScaled("the client area", client, 0, 0, 514, 268, dpi);
    // Every control where the form puts it at 96 DPI, scaled.
    std::vector<TControl*> controls = form.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (TControl* child : controls[i]->Controls()) controls.push_back(child);
    }
    EXPECT_EQ(controls.size(), 17u);
    for (TControl* control : controls) {
        // A combo box is as high as the system makes it for its font.
        const int height = control == form.ComboBox1 ? -1 : control->Height();
        ExpectScaled(control->Name().c_str(), BoundsInParent(window.Of(control)), control->Left(),
                     control->Top(), control->Width(), height, dpi);
    }
    // The font's 12 pixels, scaled.
    LOGFONTW font{};
    const auto handle =
        reinterpret_cast<HFONT>(::SendMessageW(window.Of(form.Button1), WM_GETFONT, 0, 0));
    ASSERT_NE(handle, nullptr);
    ::GetObjectW(handle, sizeof font, &font);
    EXPECT_EQ(std::abs(font.lfHeight), ::MulDiv(12, dpi, 96));
}

}  // namespace
}  // namespace tovalune::test
