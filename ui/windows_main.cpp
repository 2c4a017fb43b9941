// The window program's entry point on Windows: the command line in UTF-16, as Windows keeps it,
// handed on as UTF-8.

// windows.h first: shellapi.h needs its types.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "core/files/platform/windows_path.h"
#include "ui/window_program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide != nullptr && i < count; ++i) {
        arguments.push_back(tovalune::platform::Utf8Text(wide[i]));
    }
    if (wide != nullptr) ::LocalFree(wide);
    if (arguments.empty()) arguments.emplace_back("tovalune");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return tovalune::RunWindowProgram(static_cast<int>(arguments.size()), argv.data());
}
