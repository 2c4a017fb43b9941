// The Win32 window in this process: its controls, keys, editor history and error boxes.

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <richedit.h>

#include <string>
#include <vector>

#include "core/reclist/list_cleanup.h"
#include "ui/forms/application.h"
#include "ui/forms/win32/text_history.h"
#include "win32_form_test_support.h"

namespace tovalune {
namespace {

// The cast keeps only the low byte of each character, which is enough for the ASCII class names
// compared here. If the call fails the zeroed buffer gives an empty string.
std::string ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    ::GetClassNameW(hwnd, name, 64);
    std::string ascii;
    for (const wchar_t* c = name; *c != 0; ++c) ascii += static_cast<char>(*c);
    return ascii;
}

// GetWindowRect answers in screen coordinates. Mapping from the null window, which stands for the
// screen, treats the rectangle as two points and moves both corners into the parent's client area.
RECT BoundsInParent(HWND hwnd) {
    RECT r;
    ::GetWindowRect(hwnd, &r);
    ::MapWindowPoints(nullptr, ::GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A tool is identified by its parent window together with its own handle as the id, so both must
// match what was registered. The buffer starts out zeroed, and a control without a hint reads as
// an empty string.
std::string HintOf(HWND tooltips, HWND tool) {
    wchar_t text[256] = {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = ::GetParent(tool);
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text;
    ::SendMessageW(tooltips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&info));
    std::wstring wide(text);
    // The length -1 makes the first call count the terminating NUL too, so the string is sized one
    // byte too long on purpose.
    std::string utf8(static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1,
                                                                    nullptr, 0, nullptr, nullptr)),
                     '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, utf8.data(), static_cast<int>(utf8.size()),
                          nullptr, nullptr);
    // Drops that NUL, which would otherwise make comparisons with plain text fail.
    utf8.pop_back();
    return utf8;
}

// Carries the owner to look for into the enumeration callback and the result back out, through its
// LPARAM.
struct OwnedSearch {
    HWND owner;
    HWND found = nullptr;
};

// Returning FALSE ends the enumeration at the first match, TRUE goes on to the next window. The
// owner is compared as well as the class, because another window of the thread may have a tooltip
// window of its own.
BOOL CALLBACK FindTooltips(HWND hwnd, LPARAM data) {
    auto* search = reinterpret_cast<OwnedSearch*>(data);
    if (::GetWindow(hwnd, GW_OWNER) == search->owner && ClassOf(hwnd) == "tooltips_class32") {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The hint window, owned by the form.
HWND TooltipsOf(HWND form) {
    // The hint window is a top-level window owned by the form, not a child, so it is searched
    // among the thread's windows. Without a match the result stays null.
    OwnedSearch search{form};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindTooltips, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

using Win32LayoutTest = Win32FormFixture;

TEST_F(Win32LayoutTest, ControlsHaveTheirClassParentBoundsCaptionAndHint) {
    HWND form = WindowOfControl(*form_);
    EXPECT_EQ(WindowTextUtf8(form), "Tovalune ver1.00");
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    RECT client;
    ::GetClientRect(form, &client);
    EXPECT_EQ(client.right, 514);
    EXPECT_EQ(client.bottom, 268);

    // Bounds are left, top, right, bottom in the client area of the named parent, not of the form.
    struct Case {
        const char* name;
        const char* windowClass;
        const char* parent;
        RECT bounds;
        const char* caption;
        const char* hint;
    };
    // RadioButton3 is at 0, 0 because its parent is Panel1, which itself begins at 384 in Panel2.
    // Neighbours may overlap: RadioButton1 ends at 329 and RadioButton2 starts at 320.
    const Case cases[] = {
        {"Panel2", "TovalunePanel", "Form1", {0, 0, 514, 57}, "", ""},
        {"Memo1", "RICHEDIT50W", "Form1", {0, 57, 514, 268}, "", ""},
        {"Button1", "Button", "Panel2", {8, 8, 83, 33}, "リストを開く", "録音ファイルリストを開く"},
        {"Label3", "Static", "Panel2", {88, 16, 108, 28}, "→", ""},
        {"Button2", "Button", "Panel2", {104, 8, 161, 33}, "半角削除", "半角タブ削除、空白→改行"},
        {"Label4", "Static", "Panel2", {168, 16, 180, 28}, "→", ""},
        {"Button3", "Button", "Panel2", {184, 8, 249, 33}, "ust作成", "ustファイルを作成"},
        {"RadioButton1", "Button", "Panel2", {272, 8, 329, 25}, "単独", ""},
        {"RadioButton2", "Button", "Panel2", {320, 8, 369, 25}, "連続", ""},
        {"Panel1", "TovalunePanel", "Panel2", {384, 8, 489, 25}, "", ""},
        {"RadioButton3", "Button", "Panel1", {0, 0, 57, 17}, "-付き", ""},
        {"RadioButton4", "Button", "Panel1", {48, 0, 97, 17}, "-無し", ""},
        {"Label1", "Static", "Panel2", {344, 40, 389, 52}, "prefix 前", ""},
        {"Edit1", "Edit", "Panel2", {392, 32, 425, 52}, "", ""},
        {"Label2", "Static", "Panel2", {432, 40, 444, 52}, "後", ""},
        {"Edit2", "Edit", "Panel2", {448, 32, 481, 52}, "", ""},
    };
    HWND tooltips = TooltipsOf(form);
    // The hint of each control is asked from this window, so the loop is pointless without it.
    ASSERT_NE(tooltips, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND hwnd = Control(c.name);
        ASSERT_NE(hwnd, nullptr);
        // Wine spells the editor's class RichEdit50W.
        EXPECT_EQ(::lstrcmpiA(ClassOf(hwnd).c_str(), c.windowClass), 0) << ClassOf(hwnd);
        // Compares the real window parent, translated back to its control, so a control created
        // under the wrong window is caught.
        EXPECT_EQ(ControlOfWindow(::GetParent(hwnd))->Name(), c.parent);
        const RECT r = BoundsInParent(hwnd);
        EXPECT_EQ(r.left, c.bounds.left);
        EXPECT_EQ(r.top, c.bounds.top);
        EXPECT_EQ(r.right, c.bounds.right);
        EXPECT_EQ(r.bottom, c.bounds.bottom);
        EXPECT_TRUE(::IsWindowVisible(hwnd));
        // A rich edit's window text is its document, not a caption, so it is left out.
        if (std::string(c.windowClass) != "RICHEDIT50W") {
            EXPECT_EQ(WindowTextUtf8(hwnd), c.caption);
        }
        EXPECT_EQ(HintOf(tooltips, hwnd), c.hint);
    }
    // The note list: its field is 20 pixels at 96 DPI, its items C6 down to C1, C4 chosen.
    HWND notes = Control("ComboBox1");
    EXPECT_EQ(BoundsInParent(notes).left, 272);
    // From C6 at 84 down to C1 at 24 there are 84 - 24 + 1 = 61 semitones, and C4 at 60 is item 84
    // - 60 = 24.
    EXPECT_EQ(::SendMessageW(notes, CB_GETCOUNT, 0, 0), 61);
    EXPECT_EQ(::SendMessageW(notes, CB_GETCURSEL, 0, 0), 24);
    EXPECT_EQ(WindowTextUtf8(notes), "C4");
}

TEST_F(Win32LayoutTest, DefaultsFontAndRadioGroups) {
    EXPECT_EQ(::SendMessageW(Control("RadioButton1"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(::SendMessageW(Control("RadioButton2"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendMessageW(Control("RadioButton3"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendMessageW(Control("RadioButton4"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Each parent's radio buttons are one group.
    ::SendMessageW(Control("RadioButton1"), BM_CLICK, 0, 0);
    ::SendMessageW(Control("RadioButton4"), BM_CLICK, 0, 0);
    // RadioButton1 must still be checked after the click on RadioButton4. If all four were one
    // group, the second click would have cleared it. The state is read from the control objects
    // this time, which shows that they follow the windows.
    EXPECT_TRUE(form_->RadioButton1->Checked());
    EXPECT_FALSE(form_->RadioButton2->Checked());
    EXPECT_FALSE(form_->RadioButton3->Checked());
    EXPECT_TRUE(form_->RadioButton4->Checked());

    // The form's font on every control: 12 pixels, a face the system has with Japanese in it.
    const auto isJapaneseFace = [](const std::wstring& face) {
        // Which face is present depends on the system, so one of several is accepted. One of them
        // is the full-width Japanese spelling of MS PGothic.
        return face == L"IPAPGothic" || face == L"MS PGothic" || face == L"ＭＳ Ｐゴシック" ||
               face == L"Yu Gothic UI" || face == L"Meiryo UI" || face == L"MS UI Gothic";
    };
    for (const char* name : {"Button1", "Label1", "Edit1", "ComboBox1", "RadioButton1"}) {
        SCOPED_TRACE(name);
        auto font = reinterpret_cast<HFONT>(::SendMessageW(Control(name), WM_GETFONT, 0, 0));
        // WM_GETFONT gives null for a control that still uses the system font.
        ASSERT_NE(font, nullptr);
        LOGFONTW face{};
        ::GetObjectW(font, sizeof face, &face);
        // A negative height asks for the character height itself, without the internal leading; a
        // positive one would mean the cell height.
        EXPECT_EQ(face.lfHeight, -12);
        EXPECT_TRUE(isJapaneseFace(face.lfFaceName)) << WindowTextUtf8(Control(name));
    }
    // The editor keeps its font as its text's format: 12 pixels are 9 points, 180 twips.
    CHARFORMAT2W format{};
    // The size tells the control which version of the structure it has been given, so it must be
    // set before the message is sent.
    format.cbSize = sizeof format;
    ::SendMessageW(Control("Memo1"), EM_GETCHARFORMAT, SCF_DEFAULT,
                   reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.yHeight, 180);
    EXPECT_TRUE(isJapaneseFace(format.szFaceName));
}

TEST_F(Win32LayoutTest, TabGoesThroughTheControlsInTheirOrder) {
    ::SetFocus(Control("Memo1"));
    std::vector<std::string> visited;
    // Nine stops make a full round: the focus starts in the editor and the ninth Tab comes back to
    // it. The unchecked radio buttons are not stops of their own.
    for (int i = 0; i < 9; ++i) {
        PressKey(VK_TAB);
        visited.push_back(ControlOfWindow(::GetFocus())->Name());
    }
    // Each radio group at its checked button (連続, -付き as the window starts).
    EXPECT_EQ(visited,
              (std::vector<std::string>{"Button1", "Button3", "RadioButton2", "RadioButton3",
                                        "ComboBox1", "Edit1", "Edit2", "Button2", "Memo1"}));
    // The last argument is Shift: going backwards from the editor leads to the stop visited just
    // before it.
    PressKey(VK_TAB, false, true);
    EXPECT_EQ(ControlOfWindow(::GetFocus())->Name(), "Button2");
    EXPECT_TRUE(form_->Memo1->Lines().Empty());  // no tab typed into the editor
}

TEST_F(Win32LayoutTest, ResizingGivesTheEditorTheRestAndStopsAtTheSmallestSize) {
    HWND form = WindowOfControl(*form_);
    ::SetWindowPos(form, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
    RECT client;
    ::GetClientRect(form, &client);
    // The size set above includes the window frame, so the editor is compared with the client area
    // as measured and not with 900 by 700.
    const RECT memo = BoundsInParent(Control("Memo1"));
    EXPECT_EQ(memo.top, 57);
    EXPECT_EQ(memo.right, client.right);
    EXPECT_EQ(memo.bottom, client.bottom);
    EXPECT_EQ(BoundsInParent(Control("Panel2")).right, client.right);

    // Asks the window directly for its smallest size, without having to drag it there.
    MINMAXINFO limits{};
    ::SendMessageW(form, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // Growing an empty rectangle by the window's styles leaves just the frame: left and top become
    // negative, so right - left and bottom - top are the frame's full width and height. Taking
    // them off the limits gives client sizes.
    RECT frame{0, 0, 0, 0};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongW(form, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongW(form, GWL_EXSTYLE)));
    const int minimumClientWidth = limits.ptMinTrackSize.x - (frame.right - frame.left);
    const int minimumClientHeight = limits.ptMinTrackSize.y - (frame.bottom - frame.top);
    // The whole panel (its last control ends at 489) and three editor lines.
    EXPECT_EQ(minimumClientWidth, 489 + 8);
    // Three lines of 12 pixels under the 57 pixel panel make 93. The limit has to be above that,
    // yet below the 268 the window starts with, or it could not be made smaller at all.
    EXPECT_GT(minimumClientHeight, 57 + 3 * 12);
    EXPECT_LT(minimumClientHeight, 268);
}

// Every byte but CR, LF and NUL, which cannot be inside a line read from a file.
std::string AllLineBytes() {
    std::string bytes;
    // The counter is an int because a byte could never reach 256 and the loop would not end. The
    // result has 255 - 2 = 253 bytes.
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n') bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

TEST_F(Win32FormFixture, EditorKeepsEveryByteAndTheLineListRules) {
    const std::string all = AllLineBytes();
    // No line, one empty line and two empty lines must stay three different lists. The lone \x82
    // is the first half of a two-byte character and has to survive without its second half.
    const LineList cases[] = {
        {},
        {""},
        {"", ""},
        {"\x82\xA0", ""},
        {"\x82\xA2\x85\x40", "\xED\x40\x87\x90", "\x82"},
        {all, all.substr(1), all.substr(2)},
    };
    for (const LineList& lines : cases) {
        form_->Memo1->SetLines(lines);
        EXPECT_EQ(form_->Memo1->Lines(), lines);
        // The same lines go in again by the second route, which must keep them just as exactly.
        form_->Memo1->ReplaceLines(lines);
        EXPECT_EQ(form_->Memo1->Lines(), lines);
    }
}

TEST_F(Win32FormFixture, CleanIsOneStepThatCtrlZTakesBackAndCtrlYDoesAgain) {
    // The space inside the first line gives the clean something to change; without a change there
    // would be no step to undo.
    const LineList typed = {"\x82\xA0 \x82\xA2", "ka"};  // あ い / ka
    form_->Memo1->SetLines(typed);
    ::SendMessageW(Control("Button2"), BM_CLICK, 0, 0);
    // The expected text comes from running the same cleaning function on a copy, so this test is
    // about the undo steps and not about the cleaning rules.
    LineList cleaned = typed;
    CleanList(cleaned);
    ASSERT_EQ(form_->Memo1->Lines(), cleaned);

    // Undo has to reach the editor from a button, a list and a radio button as well as from the
    // editor itself. Both redo keys are tried, Ctrl+Y and Ctrl+Shift+Z.
    struct Case {
        const char* focus;
        bool shiftForRedo;
        WPARAM redoKey;
    };
    for (const Case& c : {Case{"Button2", false, 'Y'}, Case{"ComboBox1", true, 'Z'},
                          Case{"Memo1", false, 'Y'}, Case{"RadioButton3", true, 'Z'}}) {
        SCOPED_TRACE(c.focus);
        ::SetFocus(Control(c.focus));
        PressKey('Z', true);
        EXPECT_EQ(form_->Memo1->Lines(), typed);
        PressKey(c.redoKey, true, c.shiftForRedo);
        // Each round must end with the cleaned text, since the next one begins by undoing it.
        EXPECT_EQ(form_->Memo1->Lines(), cleaned);
    }
    // Nothing before the clean: a second undo is the last.
    PressKey('Z', true);
    PressKey('Z', true);
    // Setting the lines from code is therefore no step of its own; otherwise the second undo would
    // have emptied the editor.
    EXPECT_EQ(form_->Memo1->Lines(), typed);
}

TEST_F(Win32FormFixture, ReturnAndSpacePressTheButtonWithTheFocus) {
    for (const WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_SPACE}}) {
        SCOPED_TRACE(key);
        // Set again for each key, because the first press has already split the line.
        form_->Memo1->SetLines({"\x82\xA0 \x82\xA2"});  // あ い
        ::SetFocus(Control("Button2"));
        PressKey(key);
        if (key == VK_SPACE) {  // a button clicks when the space bar comes up
            // The lParam is that of a real key release: repeat count 1, with the top two bits
            // saying that the key was down and is now going up.
            MSG up{::GetFocus(), WM_KEYUP, key, 0xC0000001, 0, {}};
            // Follows the order of a message loop: the form gets the message first, and it is
            // dispatched only if the form did not use it.
            if (!PreTranslateFormMessage(up)) ::DispatchMessageW(&up);
            PumpMessages();
        }
        // The clean turned the space into a line break, which proves that the button was pressed.
        EXPECT_EQ(form_->Memo1->Lines(), (LineList{"\x82\xA0", "\x82\xA2"}));
    }
}

TEST_F(Win32FormFixture, TypingJoinsOneStepAndTheTextFieldKeepsItsOwnUndo) {
    HWND memo = Control("Memo1");
    ::SetFocus(memo);
    // The two characters arrive as separate messages, yet the single undo below must remove both.
    for (const wchar_t c : std::wstring(L"かき")) ::SendMessageW(memo, WM_CHAR, c, 1);
    EXPECT_EQ(form_->Memo1->Lines(), (LineList{"\x82\xA9\x82\xAB"}));
    ::SendMessageW(Control("Button2"), BM_CLICK, 0, 0);  // nothing to clean: no step
    PressKey('Z', true);
    // One undo is enough only if the clean, which changed nothing, left no empty step on top of
    // the typing.
    EXPECT_TRUE(form_->Memo1->Lines().Empty());

    HWND edit = Control("Edit1");
    ::SetFocus(edit);
    ::SendMessageW(edit, WM_CHAR, L'a', 1);
    PressKey('Z', true);  // the field's own undo; the editor is left alone
    EXPECT_EQ(WindowTextUtf8(edit), "");
    EXPECT_TRUE(form_->Memo1->Lines().Empty());
    // The editor still has かき to redo at this point, so it would come back here if the key went
    // past the field with the focus.
    PressKey('Y', true);
    EXPECT_TRUE(form_->Memo1->Lines().Empty());
}

// Drives the history alone, without a window. Each step is recorded from the text before and
// after, and the caller has to apply every change it gets back to its own copy of the text.
TEST(TextHistoryTest, StepsAreWhatChangedAndTypingJoins) {
    TextHistory history;
    std::wstring text = L"ab";
    // "c" and "d" join into one step, the line break is a step of its own, and "e" after it starts
    // a new one. With the command recorded next that makes four steps.
    for (const wchar_t* next : {L"abc", L"abcd", L"abcd\r", L"abcd\re"}) {
        history.Record(text, next, TextHistory::Kind::typing);
        text = next;
    }
    history.Record(text, L"xbcd\re", TextHistory::Kind::command);
    text = L"xbcd\re";
    // The texts expected after each undo, newest step first. "abc" is missing because the joined
    // typing goes back from "abcd" to "ab" at once.
    const std::vector<std::wstring> undone = {L"abcd\re", L"abcd\r", L"abcd", L"ab"};
    for (const std::wstring& expected : undone) {
        const TextChange* back = history.Undo();
        ASSERT_NE(back, nullptr);
        ApplyChange(text, *back);
        EXPECT_EQ(text, expected);
    }
    // With no steps left the result is null, so a caller must test it before use.
    EXPECT_EQ(history.Undo(), nullptr);
    // Redo starts with the step undone last, here the joined typing, and brings back both letters
    // together.
    ApplyChange(text, *history.Redo());
    EXPECT_EQ(text, L"abcd");
    // A new step drops the steps undone.
    history.Record(text, L"abcdz", TextHistory::Kind::typing);
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(Win32FolderFixture, MissingTemplateAndUnreadableListAreErrorBoxesOfTwoLines) {
    // The template has to be gone before the form is constructed, which is why this test uses the
    // folder fixture and makes its own form.
    std::filesystem::remove(folder_ / "temp_body.txt");
    // Declared before the form, so it is already watching during construction and is destroyed
    // after the form.
    BoxWatcher boxes;
    TForm1 form;
    // The box waits for the window to come up, then comes from the event loop.
    EXPECT_TRUE(boxes.boxes.empty());
    form.Show();
    PumpMessages();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Tovalune");
    // The message, then the reason on a line of its own.
    const std::string& text = boxes.boxes[0].text;
    // Just the first line is compared in full; the reason after the line break comes from the
    // system and may differ.
    EXPECT_EQ(text.substr(0, text.find('\n')), "ファイル temp_body.txt は開けません");
    EXPECT_GT(text.size(), text.find('\n') + 1);

    // A command's failure is caught before it leaves the window procedure.
    form.Memo1->SetLines({"\x82\xA0"});
    // Nothing creates this file, so opening it must fail.
    const std::string missing = (folder_ / "none.txt").string();
    CallHandler(form, [&] { form.OpenList(missing); });
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text.substr(0, boxes.boxes[1].text.find('\n')),
              "ファイル " + missing + " は開けません");
    EXPECT_NE(boxes.boxes[1].text.find('\n'), std::string::npos);
    // A list that cannot be read must leave the editor's text as it was.
    EXPECT_EQ(form.Memo1->Lines(), LineList{"\x82\xA0"});
}

}  // namespace
}  // namespace tovalune
