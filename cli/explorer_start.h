#pragma once
// What the command line says to a user who started it from Explorer, where it is no use.

#include <ostream>
#include <string>
#include <vector>

namespace tovalune {

// True when args (without the program name) start with a command or an option, as typed at a
// prompt; false for none at all, or for files dropped on the program, which Explorer hands over
// as the arguments.
bool IsCommandLine(const std::vector<std::string>& args);

// Tells, in Japanese and in English, that this is a command-line program, how a command is typed,
// that tovalune.exe is the window, and that a key closes the console.
void ExplainCommandLineProgram(std::ostream& err);

}  // namespace tovalune
