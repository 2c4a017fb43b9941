#pragma once
// What the command line's main needs of the operating system before the first byte is read or
// written: its arguments as UTF-8, and standard streams that carry bytes unchanged.

#include <string>
#include <vector>

namespace tovalune::platform {

// Whether standard output is a terminal (a console on Windows), where a result would only show
// as garbled bytes. A file, a pipe or a null device is not.
bool StandardOutputIsTerminal();

// The program's arguments without the program name, in UTF-8 (argv as given on Linux; the wide
// command line converted on Windows, whatever the ANSI code page is). argv is main's.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// While it lives, the standard streams carry bytes as they are (Windows would turn LF into CR LF
// and stop reading at Ctrl+Z), so that they match Linux byte for byte; text for a console is
// ConsoleText's affair. Nothing to do on Linux.
class StandardStreams {
  public:
    StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;
    ~StandardStreams();
};

}  // namespace tovalune::platform
