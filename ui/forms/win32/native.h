#pragma once
// The Win32 window behind each control of the form layer, and what the controls share: text at the
// system's calls, the screen's scale, the form's font.

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/files/file_error.h"
#include "ui/forms/control.h"

namespace tovalune {

struct TNative {
    TNative() = default;
    // Destroys the window, unless the system already did with its parent's.
    virtual ~TNative();
    TNative(const TNative&) = delete;
    TNative& operator=(const TNative&) = delete;

    // A WM_COMMAND notification (BN_CLICKED, EN_CHANGE, ...) the control sent its parent.
    virtual void Command(WORD /*code*/) {}
    // The window's size in pixels is now bounds scaled; containers arrange their controls.
    virtual void Placed() {}
    // Whether the control takes text dropped on it, and puts text where it was dropped (a point
    // on the screen).
    virtual bool TakesDroppedText() const { return false; }
    virtual void InsertDroppedText(POINT /*at*/, const std::wstring& /*text*/) {}

    HWND hwnd = nullptr;
    // The bounds as the layer gave them, at 96 DPI.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Extra pixels at 96 DPI below the bounds the window itself has (a drop-down list's).
    int extraHeight = 0;
};

// The window behind control.
inline HWND WindowOf(const TControl& control) { return control.Native().hwnd; }
inline HWND ParentWindow(const TControl* parent) {
    return parent != nullptr ? WindowOf(*parent) : nullptr;
}

// The control whose window hwnd is; null for a window the layer did not make.
TControl* ControlOfWindow(HWND hwnd);

// Records control on its window, where ControlOfWindow finds it, and takes it off again.
void RecordControl(HWND hwnd, TControl* control);
void ForgetControl(HWND hwnd);

// Makes a child window of a system class for control under parent, gives it the form's font and
// records the control on it. style gets WS_CHILD, WS_VISIBLE and WS_CLIPSIBLINGS added.
HWND CreateControlWindow(TControl* control, TControl* parent, const wchar_t* windowClass,
                         DWORD style, DWORD exStyle = 0);

// The form a control is on: the control with no parent above it.
TControl& FormOf(const TControl& control);

// Pixels on the screen of control's form for n pixels at 96 DPI, and back (rounded up).
int Scale(const TControl& control, int n);
int Unscale(const TControl& control, int pixels);
// The screen's dots per inch for the window, 96 when the system cannot say.
UINT DpiOfWindow(HWND hwnd);

// Program text (UTF-8) at the system's calls, and back, by the core's conversion of names
// (ConvertUtf8ToUtf16). The program's own text and names are UTF-8 throughout, since every name
// from the system comes in through Utf8Name; a byte that is not would show as U+FFFD. Utf8 is
// for text to show: a surrogate without its pair becomes U+FFFD.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// A file name the system gave (a file dialog's, a dropped file's) in UTF-8. A name that holds a
// surrogate without its pair, which UTF-8 cannot hold, is not turned into the name of another
// file: it throws FileOpenError, or for access write FileCreateError, naming it as far as it
// converts, with the reason the core gives a name it cannot convert.
std::string Utf8Name(std::wstring_view wide, FileAccess access);

// Shift-JIS bytes as the controls' UTF-16 text: bytes that do not decode travel as plane-15 code
// points, so SjisFromWide(WideFromSjis(b)) == b for every byte string.
std::wstring WideFromSjis(std::string_view bytes);
// Throws UnencodableCharError naming where for a character without a Shift-JIS form.
std::string SjisFromWide(std::wstring_view text, const std::string& where);

// The whole text of a window.
std::wstring WindowText(HWND hwnd);

}  // namespace tovalune
