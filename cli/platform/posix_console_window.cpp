/*
 * On POSIX systems no console closes with the program, so nothing waits.
 */
#include "cli/platform/console_window.h"

namespace tovalune::platform {

bool ConsoleClosesWithProgram() { return false; }

void WaitForKeyPress() {}

}  // namespace tovalune::platform
