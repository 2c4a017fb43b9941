#pragma once
// The window program from its command line to the end of its event loop.

namespace tovalune {

// Reads the command line (see ReadWindowArguments): answers --help and --version on standard
// output with status 0; refuses any other option or a second list with status 2, reported by
// TApplication::ShowStartError, no window made; else makes the application and the window
// (opening the list named, if any) and runs the event loop until the window closes. argv is
// UTF-8, ended by a null pointer; returns the exit status.
int RunWindowProgram(int argc, char** argv);

}  // namespace tovalune
