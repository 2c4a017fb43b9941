#pragma once
// The Win32 window driven in this process as a user drives it: clicks, typing and keys sent as
// the messages the system sends, the dialogs answered by a DialogAnswerer.

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/window/radio_clicks.h"
#include "tests/window/window_scenarios.h"
#include "ui/main_form.h"

namespace tovalune::test {

class Win32Window : public WindowDriver {
  public:
    // The window as the program makes it with no argument: its templates in the current folder.
    Win32Window();
    // The window made from the form given, shown.
    explicit Win32Window(std::unique_ptr<TForm1> form);
    ~Win32Window() override;

    void SetControls(const WindowControls& controls) override;
    DialogsSeen Give(WindowCommand command, const DialogAnswers& answers) override;

    TForm1& Form() { return *form_; }
    HWND Of(const TControl* control) const;
    // A key pressed and released where the focus is, with Ctrl and Shift as given, the message
    // loop run as the program runs it until the key is handled.
    void PressKey(UINT key, bool ctrl = false, bool shift = false);
    // Runs the message loop until nothing is waiting.
    static void Pump();

  private:
    std::unique_ptr<TForm1> form_;
};

// The folder of the test's executable, where the build puts the test data.
std::filesystem::path TestDataFolder();

// Where a user aims on a radio button, a point on the screen.
POINT AimedAt(HWND radio, Aim aim);
// Clicks (button down and up) the window of root's that lies on top at point, a point on the
// screen, as the user's click lands there, and returns it. Only root's own windows are looked at:
// another program's window over it (a test running beside this one) is not.
HWND ClickAt(HWND root, POINT point);
// What Explorer hands a window (WM_DROPFILES) for the files names dropped on it.
HGLOBAL DroppedFiles(const std::vector<std::wstring>& names);

}  // namespace tovalune::test
