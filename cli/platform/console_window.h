#pragma once
// The console window the command line writes to, as far as the program has to know about it.

namespace tovalune::platform {

// True when the console the program writes to was made for it alone and closes when it ends, as
// Windows does for a console program started from Explorer (a double-click, or a file dropped on
// it): no command prompt is there to keep its text on the screen. False on Linux, where a terminal
// outlives its programs.
bool ConsoleClosesWithProgram();

// Waits until a key is pressed in the program's console. Returns at once when there is none.
void WaitForKeyPress();

}  // namespace tovalune::platform
