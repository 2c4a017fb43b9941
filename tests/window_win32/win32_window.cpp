/*
 * Drives the real window inside the test's own process by sending and posting window messages. Of
 * turns a form's control into its HWND, input goes to that handle, and Pump then drains the
 * thread's queue so that the caller sees the settled state. Give keeps a DialogAnswerer alive
 * around a command, because a modal box or dialog holds up the call that raised it until it is
 * answered. Focus, key state and queue belong to the thread, so all of this must run on the one
 * that made the window.
 */
#include "tests/window_win32/win32_window.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>

#include "tests/window_win32/dialog_answerer.h"
#include "ui/forms/win32/window_access.h"

namespace tovalune::test {

std::filesystem::path TestDataFolder() {
    std::wstring path(MAX_PATH, L'\0');
    // The call returns the characters written without the terminator; the resize drops the unused
    // NULs, which would otherwise stay in the path.
    path.resize(::GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    return std::filesystem::path(path).parent_path() / "window_test_data";
}

POINT AimedAt(HWND radio, Aim aim) {
    RECT client;
    ::GetClientRect(radio, &client);
    // The circle is a square as high as a menu's check mark at the left of the button, the
    // caption a few pixels after it.
    HDC dc = ::GetDC(radio);
    const int dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
    // Sizes are given at 96 DPI. At 144, box is 20 (19.5 rounded up) and gap 6, so a circle is
    // aimed at x = 10 and a caption 60 pixels wide at 20 + 6 + 30 = 56.
    const int box = ::MulDiv(13, dpi, USER_DEFAULT_SCREEN_DPI);
    const int gap = ::MulDiv(4, dpi, USER_DEFAULT_SCREEN_DPI);
    POINT point{box / 2, (client.bottom - client.top) / 2};
    if (aim == Aim::caption) {
        const std::wstring text = Wide(WindowTextUtf8(radio));
        const auto font = reinterpret_cast<HFONT>(::SendMessageW(radio, WM_GETFONT, 0, 0));
        // A fresh DC holds the system font, so the caption would be measured wrongly without the
        // button's own.
        const HGDIOBJ old = ::SelectObject(dc, font);
        SIZE extent{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        ::SelectObject(dc, old);
        point.x = box + gap + extent.cx / 2;
    }
    ::ReleaseDC(radio, dc);
    ::ClientToScreen(radio, &point);
    return point;
}

HWND ClickAt(HWND root, POINT point) {
    // Down the windows under the point, the topmost child at each level, as the system's hit test
    // goes.
    HWND hit = root;
    for (;;) {
        POINT inHit = point;
        ::ScreenToClient(hit, &inHit);
        // Looks at direct children only, hence the loop. It gives hit itself where no child lies
        // under the point and null outside hit; both end the descent.
        const HWND child = ::ChildWindowFromPointEx(hit, inHit, CWP_SKIPINVISIBLE);
        if (child == nullptr || child == hit) break;
        hit = child;
    }
    // Nothing but root's own surface was there: no click is sent, and the null differs from any
    // control's window.
    if (hit == root) return nullptr;
    POINT local = point;
    ::ScreenToClient(hit, &local);
    const LPARAM at = MAKELPARAM(local.x, local.y);
    ::SendMessageW(hit, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(hit, WM_LBUTTONUP, 0, at);
    Win32Window::Pump();
    return hit;
}

Win32Window::Win32Window() : Win32Window(std::make_unique<TForm1>()) {}

Win32Window::Win32Window(std::unique_ptr<TForm1> form) : form_(std::move(form)) {
    form_->Show();
    Pump();
}

Win32Window::~Win32Window() {
    // The form goes first, so that messages its destruction leaves are drained here and not met by
    // the next window on this thread.
    form_.reset();
    Pump();
}

HWND Win32Window::Of(const TControl* control) const {
    const HWND hwnd = WindowOfControl(*control);
    EXPECT_NE(hwnd, nullptr) << control->Name();
    return hwnd;
}

void Win32Window::Pump() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A message the form takes here must not be dispatched too, or its key would be handled
        // twice.
        if (PreTranslateFormMessage(message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void Win32Window::PressKey(UINT key, bool ctrl, bool shift) {
    BYTE keys[256];
    ::GetKeyboardState(keys);
    const BYTE before[2] = {keys[VK_CONTROL], keys[VK_SHIFT]};
    // The high bit marks a key as down. Only the thread's key table changes; no message is sent
    // for Ctrl or Shift themselves.
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    const HWND focus = ::GetFocus();
    EXPECT_NE(focus, nullptr);
    ::PostMessageW(focus, WM_KEYDOWN, key, 1);
    ::PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
    // The keys were posted, not sent, because only queued messages pass PreTranslateFormMessage.
    // The table is restored after this, since handlers read it while they run.
    Pump();
    keys[VK_CONTROL] = before[0];
    keys[VK_SHIFT] = before[1];
    ::SetKeyboardState(keys);
}

void Win32Window::SetControls(const WindowControls& c) {
    for (TControl* radio :
         {static_cast<TControl*>(c.single ? form_->RadioButton1 : form_->RadioButton2),
          static_cast<TControl*>(c.withDash ? form_->RadioButton3 : form_->RadioButton4)}) {
        if (c.onCircles) {
            EXPECT_EQ(ClickAt(Of(form_.get()), AimedAt(Of(radio), Aim::circle)), Of(radio))
                << radio->Name();
        } else {
            ::SendMessageW(Of(radio), BM_CLICK, 0, 0);
        }
    }
    ::SendMessageW(Of(form_->Edit1), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(Wide(c.prefix).c_str()));
    ::SendMessageW(Of(form_->Edit2), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(Wide(c.suffix).c_str()));
    const HWND notes = Of(form_->ComboBox1);
    // Searching from -1 covers the whole list.
    const LRESULT index = ::SendMessageW(notes, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(Wide(c.note).c_str()));
    EXPECT_NE(index, CB_ERR) << c.note;
    ::SendMessageW(notes, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    Pump();
}

DialogsSeen Win32Window::Give(WindowCommand command, const DialogAnswers& answers) {
    DialogsSeen seen;
    {
        const DialogAnswerer answerer(answers, seen);
        switch (command) {
            case WindowCommand::open:
                ::SendMessageW(Of(form_->Button1), BM_CLICK, 0, 0);
                break;
            case WindowCommand::clean:
                ::SendMessageW(Of(form_->Button2), BM_CLICK, 0, 0);
                break;
            case WindowCommand::undo:
                ::SetFocus(Of(form_->Button2));
                PressKey('Z', true);
                break;
            case WindowCommand::make:
                ::SendMessageW(Of(form_->Button3), BM_CLICK, 0, 0);
                break;
        }
        Pump();
    }
    return seen;
}

// The caller owns the block until it hands it on. For {"a", "bc"} the list is a, NUL, bc, NUL,
// NUL: each name ends in a NUL and one more ends the list.
HGLOBAL DroppedFiles(const std::vector<std::wstring>& names) {
    std::wstring list;
    for (const std::wstring& name : names) list += name + L'\0';
    list += L'\0';
    const std::size_t size = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    HGLOBAL drop = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* files = static_cast<DROPFILES*>(::GlobalLock(drop));
    // An offset from the start of the block, not a pointer.
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), list.data(),
                list.size() * sizeof(wchar_t));
    ::GlobalUnlock(drop);
    return drop;
}

}  // namespace tovalune::test
