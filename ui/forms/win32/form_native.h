#pragma once
// What a form's window keeps for the controls on it: the screen's scale, the font, the hint
// window, the window-wide keys and the handler of dropped files.

#include <functional>
#include <string>
#include <vector>

#include "ui/forms/form.h"
#include "ui/forms/win32/native.h"

namespace tovalune {

struct FormNative : TNative {
    ~FormNative() override;
    void Placed() override;

    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    // The families asked for and the height in pixels at 96 DPI; font is made from them for dpi.
    std::vector<std::string> fontFamilies;
    int fontPixels = 0;
    HFONT font = nullptr;
    HWND tooltips = nullptr;
    int minimumWidth = 0;  // client size at 96 DPI
    int minimumHeight = 0;
    struct Shortcut {
        TShortCut key;
        std::function<void()> command;
    };
    std::vector<Shortcut> shortcuts;
    std::function<void(const std::string& path)> onFileDrop;
    // Whether the form has been on the screen; boxes for it wait until then.
    bool shownOnce = false;
    HWND lastFocus = nullptr;  // the control with the focus when the window was last deactivated
    std::vector<std::function<void(HWND)>> waitingBoxes;  // each shows its box over the window
    HBRUSH background = ::GetSysColorBrush(COLOR_WINDOW);
    TForm* form = nullptr;
};

inline FormNative& FormNativeOf(const TControl& control) {
    return static_cast<FormNative&>(FormOf(control).Native());
}

// The face the font is made with: the first of families the system has, else the system's
// Japanese user-interface font.
std::wstring ChooseFontFace(const std::vector<std::string>& families);

// Makes the form's font for its dpi again and gives it to every window on the form.
void ApplyFont(FormNative& form);

// Places the window of control at its bounds scaled for its form's screen, and its controls.
void PlaceWindow(TControl& control);

// Runs the window-wide key for a key press on the form, unless the control with the focus takes
// the key itself. True when the key was taken.
bool RunWindowShortcut(HWND focus, const MSG& message);

// Moves the focus along the form's tab chain for Tab and Shift+Tab, a radio group being one stop
// at its checked button. True when the key was taken.
bool MoveFocusByTab(HWND focus, const MSG& message);

// Moves the focus round a radio group for the arrow keys, checking the button it reaches. True
// when the key was taken.
bool MoveInRadioGroup(HWND focus, const MSG& message);

// Takes the key presses a form's window handles before its controls see them: window-wide keys,
// Tab along the tab chain, the arrows in a radio group, then the system's dialog keys. True when
// the message was taken; an event loop then neither translates nor dispatches it.
bool PreTranslateFormMessage(MSG& message);

// Posted to a form when it first comes up with error boxes waiting for it.
inline constexpr UINT kShowWaitingBoxes = WM_APP + 1;

// Shows message in the error box over owner (none: no window).
void ShowErrorText(HWND owner, const std::string& message);

// Runs show with the window of owner's form at once when that form has been on the screen, else
// once it first is (a box shown before may go behind the window): the way every box over a form
// is shown.
void ShowBoxOverForm(const TControl& owner, std::function<void(HWND)> show);

// The window a box or dialog belongs to: the active window of the program, else none.
HWND OwnerWindow();

}  // namespace tovalune
