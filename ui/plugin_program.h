#pragma once
// The plugin program from its command line to the end of its event loop.

namespace tovalune {

// Takes exactly one argument, the editor's temporary file, and runs the plugin's window (see
// StartPluginWindow) until it closes; any other command line is refused with status 2, no window
// made, how the program is started told by TApplication::ShowStartError. argv is UTF-8, ended by a
// null pointer; returns the exit status.
int RunPluginProgram(int argc, char** argv);

}  // namespace tovalune
