#pragma once
// The window program from its command line to the end of its event loop.

namespace tovalune {

// Answers --help and --version, else makes the application and the window (opening a list named
// as the first argument) and runs the event loop until the window closes. argv is UTF-8, ended
// by a null pointer; returns the exit status.
int RunWindowProgram(int argc, char** argv);

}  // namespace tovalune
