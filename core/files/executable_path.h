#pragma once
// Where the running program's own file is: the platform seam that lets installed data be found
// relative to the program, wherever it was installed.

#include <string>

namespace tovalune {

// The absolute path of the running executable, with links resolved where the platform does so
// (on Linux, /proc/self/exe). When the platform cannot tell, argv0 as given (which may be
// relative, a bare name or null); an empty string when argv0 is null too.
std::string ExecutablePath(const char* argv0);

}  // namespace tovalune
