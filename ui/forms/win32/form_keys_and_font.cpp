#include <algorithm>

#include "ui/forms/application.h"
#include "ui/forms/edit.h"
#include "ui/forms/radio_button.h"
#include "ui/forms/radio_group.h"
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

// The letters a text field takes with Ctrl itself: undo and redo, the clipboard, select all.
bool IsTextFieldKey(WPARAM key) {
    return key == 'Z' || key == 'Y' || key == 'X' || key == 'C' || key == 'V' || key == 'A';
}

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
    if (message.message != WM_KEYDOWN || message.wParam < 'A' || message.wParam > 'Z') {
        return false;
    }
    TControl* control = ControlAt(message.hwnd);
    if (control == nullptr) return false;
    // A text field keeps its own editing keys while it has the focus; the window's other keys
    // (opening, saving) work there too.
    if (dynamic_cast<TEdit*>(ControlAt(focus)) != nullptr && IsTextFieldKey(message.wParam)) {
        return false;
    }
    const bool ctrl = KeyDown(VK_CONTROL);
    const bool shift = KeyDown(VK_SHIFT);
    if (KeyDown(VK_MENU)) return false;
    auto& form = FormNativeOf(*control);
    for (const FormNative::Shortcut& shortcut : form.shortcuts) {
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
    TControl* control = ControlAt(focus != nullptr ? focus : message.hwnd);
    if (control == nullptr) return false;
    std::vector<TControl*> chain;
    for (TControl* stop : TabChain(FormOf(*control))) {
        HWND hwnd = WindowOf(*stop);
        if (::IsWindowVisible(hwnd) && ::IsWindowEnabled(hwnd)) chain.push_back(stop);
    }
    if (chain.empty()) return false;
    // A radio group is one stop, at its checked button; Tab leaves the group it is in.
    const auto* inGroup = dynamic_cast<const TRadioButton*>(control);
    const auto reachable = [control, inGroup](const TControl* stop) {
        const auto* radio = dynamic_cast<const TRadioButton*>(stop);
        if (radio == nullptr) return stop != control;
        return IsGroupTabStop(*radio) &&
               (inGroup == nullptr || radio->Parent() != inGroup->Parent());
    };
    const std::size_t count = chain.size();
    const bool back = KeyDown(VK_SHIFT);
    // From a control outside the chain, the first step reaches its first stop or, back, its last.
    const auto at = std::find(chain.begin(), chain.end(), control);
    std::size_t index = at != chain.end() ? static_cast<std::size_t>(at - chain.begin())
                        : back            ? 0
                                          : count - 1;
    std::size_t tried = 0;
    do {
        index = back ? (index + count - 1) % count : (index + 1) % count;
    } while (!reachable(chain[index]) && ++tried < count);
    if (!reachable(chain[index])) return true;
    HWND target = WindowOf(*chain[index]);
    ::SetFocus(target);
    // As in a dialog, a text field reached by Tab has its text selected.
    if (dynamic_cast<TEdit*>(chain[index]) != nullptr) ::SendMessageW(target, EM_SETSEL, 0, -1);
    return true;
}

bool MoveInRadioGroup(HWND focus, const MSG& message) {
    if (message.message != WM_KEYDOWN || KeyDown(VK_CONTROL) || KeyDown(VK_MENU)) return false;
    const WPARAM key = message.wParam;
    if (key != VK_LEFT && key != VK_UP && key != VK_RIGHT && key != VK_DOWN) return false;
    auto* radio = dynamic_cast<TRadioButton*>(ControlAt(focus));
    if (radio == nullptr) return false;
    // As a dialog's automatic radio buttons do: the arrows go round the group, checking the button
    // they reach.
    TRadioButton& next = NeighbourInGroup(*radio, key == VK_RIGHT || key == VK_DOWN);
    ::SetFocus(WindowOf(next));
    next.SetChecked(true);
    return true;
}

}  // namespace tovalune
