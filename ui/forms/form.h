#pragma once
// A top-level window whose whole area is client area for its controls.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/forms/control.h"

namespace tovalune {

// A key pressed with modifiers: key is a letter 'A' to 'Z'.
struct TShortCut {
    char key;
    bool ctrl = false;
    bool shift = false;
};
constexpr TShortCut Ctrl(char key) { return {key, true, false}; }
constexpr TShortCut CtrlShift(char key) { return {key, true, true}; }

class TForm : public TControl {
  public:
    explicit TForm(const char* name);

    void SetCaption(std::string_view caption);
    // The icon of the window's title bar and taskbar entry: the icon theme's icon named
    // themeName (the program's desktop name), else the program's own icon, built into it (see
    // ui/CMakeLists.txt), so that a program run from its build folder shows it too.
    void SetIcon(std::string_view themeName);
    void SetClientSize(int width, int height);
    // The smallest client size the user can give the window.
    void SetMinimumClientSize(int width, int height);
    // The first family in the list that the system has, height in pixels, for the window and
    // every control on it. A system without any of them uses its own font for Japanese text.
    void SetFont(const std::vector<std::string>& families, int pixelHeight);
    // The background in the colour of button faces, as dialogs have.
    void UseButtonFaceColor();
    // Runs command (through CallHandler) when any of keys is pressed while the focus is anywhere
    // in the window, unless the control with the focus takes the key itself (a text field's own
    // undo, for example).
    void AddWindowShortcut(const std::vector<TShortCut>& keys, std::function<void()> command);

    // Shows the window on the screen.
    void Show();
    // Closes the window as its close button does: it is hidden, and the event loop ends once no
    // window is shown. The form itself stays until its owner deletes it.
    void Close();

    bool IsTabStop() const override { return false; }
};

}  // namespace tovalune
