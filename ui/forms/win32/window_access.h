#pragma once
// How a test drives the Win32 form in the same process, as the system would: it makes the form
// (a TForm1 after a TApplication), finds each control's window by the control's name, and sends
// it the messages a user's actions send (BM_CLICK, WM_SETTEXT, CB_SETCURSEL, WM_KEYDOWN ...).
// Boxes and dialogs a command opens run their own modal loop: a test answers them from a timer
// or a WH_CBT hook that finds them (the box's caption, its text in the static control 0xFFFF, the
// Yes button IDYES). The program has no path of its own for tests; this header only reads what
// the layer records on every window it makes.
//
// Every control's window carries its control (see ControlOfWindow); its name is the control's
// Name(), the member's name in TForm1 ("Button3"). The form's window has the class "TovaluneForm",
// a panel's "TovalunePanel", the editor's is a RichEdit ("RICHEDIT50W"), the rest are the system's
// BUTTON, STATIC, EDIT and COMBOBOX. The editor's window is made anew whenever its whole text is
// set (a list opened, cleaned, or such a step undone): look it up by name after every command.

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <string>
#include <string_view>

#include "ui/forms/control.h"

namespace tovalune {

// The window of control, and the control of a window the layer made (null for any other).
HWND WindowOfControl(const TControl& control);
TControl* ControlOfWindow(HWND hwnd);
// The window of the control named name on the form whose window is form, or null.
HWND FindControlWindow(HWND form, std::string_view name);

// The key presses a form handles before its controls (window-wide keys, Tab, the dialog keys):
// an event loop of a test calls it for each message, as the program's loop does, and then
// neither translates nor dispatches a message it took.
bool PreTranslateFormMessage(MSG& message);

// The text of a window (a caption, a field's text) as UTF-8, and the editor's text as the user
// sees it, paragraphs ended by CR.
std::string WindowTextUtf8(HWND hwnd);

}  // namespace tovalune
