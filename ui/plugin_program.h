#pragma once
// The plugin program from its command line to the end of its event loop.

namespace tovalune {

// Takes exactly one argument, the editor's temporary file, and runs the plugin's window (see
// StartPluginWindow) until it closes; any other command line prints how the program is started to
// standard error and returns 2. argv is UTF-8, ended by a null pointer; returns the exit status.
int RunPluginProgram(int argc, char** argv);

}  // namespace tovalune
