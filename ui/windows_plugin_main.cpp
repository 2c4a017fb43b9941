// The plugin's entry point on Windows: the command line in UTF-16, as Windows keeps it, handed on
// as UTF-8. The editor names the temporary file, which may hold any character, in it.

#include <windows.h>

#include <string>
#include <vector>

#include "ui/plugin_program.h"
#include "ui/windows_command_line.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    std::vector<std::string> arguments = tovalune::Utf8CommandLine("tovalune-plugin");
    std::vector<char*> argv = tovalune::ArgvOf(arguments);
    return tovalune::RunPluginProgram(static_cast<int>(arguments.size()), argv.data());
}
