/*
 * Chooses and applies a form's font, and handles key presses that concern the whole form.
 * ApplyFont makes the font for the form's current dpi from the face ChooseFontFace finds, and
 * hands it to the form and the windows below it. RunWindowShortcut and MoveFocusByTab look at a
 * key message before it is dispatched, find the control it belongs to through ControlAt, and
 * return true when the key is used up.
 */
#include <algorithm>

#include "ui/forms/application.h"
#include "ui/forms/edit.h"
#include "ui/forms/win32/form_native.h"

namespace tovalune {
namespace {

// Windows' Japanese user-interface fonts, newest first, for a system without the form's own.
constexpr const wchar_t* kJapaneseUiFaces[] = {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic"};

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Being called at all proves the face exists, so zero stops the enumeration.
    return 0;
}

bool HasFace(HDC dc, const std::wstring& face) {
    // An empty name would match every font. LF_FACESIZE is 32 with the closing NUL, so a name of
    // 32 or more characters cannot fit the structure.
    if (face.empty() || face.size() >= LF_FACESIZE) return false;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, face.size());
    bool found = false;
    ::EnumFontFamiliesExW(dc, &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

BOOL CALLBACK SetFontOf(HWND hwnd, LPARAM font) {
    ::SendMessageW(hwnd, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

// The control the window belongs to: the window itself, or the parent a system control made it
// under (a combo box's field).
TControl* ControlAt(HWND hwnd) {
    for (; hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
        if (TControl* control = ControlOfWindow(hwnd)) return control;
    }
    return nullptr;
}

// The high bit says the key is down; the low bit is only its toggle state.
bool KeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

std::wstring ChooseFontFace(const std::vector<std::string>& families) {
    HDC dc = ::GetDC(nullptr);
    std::wstring chosen;
    for (const std::string& family : families) {
        if (HasFace(dc, Wide(family))) {
            chosen = Wide(family);
            break;
        }
    }
    // The first face found wins: once chosen is filled, the remaining ones are not looked up.
    for (const wchar_t* face : kJapaneseUiFaces) {
        if (chosen.empty() && HasFace(dc, face)) chosen = face;
    }
    ::ReleaseDC(nullptr, dc);
    // The system's dialog font, which maps to its user-interface font for the locale.
    return chosen.empty() ? std::wstring(L"MS Shell Dlg 2") : chosen;
}

void ApplyFont(FormNative& form) {
    // No height has been set yet, so the windows keep the font they have.
    if (form.fontPixels <= 0) return;
    LOGFONTW font{};
    // A negative height asks for the height of the characters, without the leading a positive one
    // includes. 12 pixels at 144 DPI give -18.
    font.lfHeight = -::MulDiv(form.fontPixels, static_cast<int>(form.dpi), USER_DEFAULT_SCREEN_DPI);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    const std::wstring face = ChooseFontFace(form.fontFamilies);
    face.copy(font.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    HFONT made = ::CreateFontIndirectW(&font);
    // On failure the old font stays in use and is not deleted.
    if (made == nullptr) return;
    ::SendMessageW(form.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(made), FALSE);
    ::EnumChildWindows(form.hwnd, SetFontOf, reinterpret_cast<LPARAM>(made));
    // The old font goes only after the windows have been given the new one, as a window must not
    // be left with a deleted font.
    if (form.font != nullptr) ::DeleteObject(form.font);
    form.font = made;
}

bool RunWindowShortcut(HWND focus, const MSG& message) {
    // The virtual key codes of the letters equal their capital ASCII codes, so Z arrives as 'Z'
    // with or without Shift.
    if (message.message != WM_KEYDOWN || message.wParam < 'A' || message.wParam > 'Z') {
        return false;
    }
    TControl* control = ControlAt(message.hwnd);
    if (control == nullptr) return false;
    // A text field keeps its own undo while it has the focus.
    if (dynamic_cast<TEdit*>(ControlAt(focus)) != nullptr) return false;
    const bool ctrl = KeyDown(VK_CONTROL);
    const bool shift = KeyDown(VK_SHIFT);
    // Alt is refused along with Ctrl, which also leaves AltGr, seen as Ctrl+Alt, free for typing
    // characters.
    if (KeyDown(VK_MENU)) return false;
    auto& form = FormNativeOf(*control);
    for (const FormNative::Shortcut& shortcut : form.shortcuts) {
        // The modifiers must match exactly: Ctrl+Shift+Z does not run a command set for Ctrl+Z.
        if (static_cast<WPARAM>(shortcut.key.key) == message.wParam && shortcut.key.ctrl == ctrl &&
            shortcut.key.shift == shift) {
            CallHandler(*control, shortcut.command);
            return true;
        }
    }
    return false;
}

bool MoveFocusByTab(HWND focus, const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || KeyDown(VK_CONTROL) ||
        KeyDown(VK_MENU)) {
        return false;
    }
    // With no window focused, the one the message was sent to tells which form is meant.
    TControl* control = ControlAt(focus != nullptr ? focus : message.hwnd);
    if (control == nullptr) return false;
    std::vector<TControl*> chain;
    for (TControl* stop : TabChain(FormOf(*control))) {
        HWND hwnd = WindowOf(*stop);
        // Hidden and disabled controls are passed over, as they cannot take the focus.
        if (::IsWindowVisible(hwnd) && ::IsWindowEnabled(hwnd)) chain.push_back(stop);
    }
    if (chain.empty()) return false;
    const auto at = std::find(chain.begin(), chain.end(), control);
    const std::size_t count = chain.size();
    // A control outside the chain has no neighbours, so Tab and Shift+Tab both go to the first
    // stop.
    std::size_t next = 0;
    if (at != chain.end()) {
        const auto index = static_cast<std::size_t>(at - chain.begin());
        // Wraps at both ends. Adding count keeps the unsigned index from going below zero: with 3
        // stops, Shift+Tab from 0 gives (0 + 3 - 1) % 3 = 2, and Tab from 2 gives 0.
        next = KeyDown(VK_SHIFT) ? (index + count - 1) % count : (index + 1) % count;
    }
    HWND target = WindowOf(*chain[next]);
    ::SetFocus(target);
    // As in a dialog, a text field reached by Tab has its text selected.
    if (dynamic_cast<TEdit*>(chain[next]) != nullptr) ::SendMessageW(target, EM_SETSEL, 0, -1);
    return true;
}

}  // namespace tovalune
