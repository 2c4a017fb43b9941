#pragma once
// The application object, its event loop, and the default handler for failures of commands.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tovalune {

class TControl;

// The system's own dialogs and boxes speak Japanese, as the rest of the window does. One is made
// before any form.
class TApplication {
  public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The caption of the error box.
    void SetTitle(std::string_view title);
    // The name of the program's desktop entry, without ".desktop".
    void SetDesktopEntry(std::string_view id);

    // Runs the event loop until the last window closes; returns the exit code.
    int Run();

    // Tells the user of a command line the program does not start with, before any application
    // object or window: message's lines on standard error, each after program and ": ", as
    // programs of the toolkit do (Qt); in an error box captioned title, as a program without a
    // console must (Win32).
    static void ShowStartError(std::string_view program, std::string_view title,
                               std::string_view message);

    // The default handler: shows the failure's message in the standard error box, owned by the
    // window that holds owner: over it, centred on it, with no taskbar entry of its own. Until
    // that window has first come up on the screen, the box waits for it and this returns at
    // once; boxes that wait come up one after another, in order, from the event loop.
    static void ShowException(const std::exception& error, const TControl& owner);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The text the error box shows for error: a TovaluneError's own message, "メモリが足りません" for a
// failed allocation (as the command line says it), and for anything else a Japanese line rather
// than a library's English what().
std::string ExceptionMessage(const std::exception& error);

// Runs an event handler of the program for owner, the control (or form) whose event it is. A
// failure it raises ends the handler and goes to the default handler, over owner's window; none
// goes on into the toolkit's event loop, which cannot carry exceptions.
void CallHandler(const TControl& owner, const std::function<void()>& handler);

}  // namespace tovalune
