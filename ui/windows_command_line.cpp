#include "ui/windows_command_line.h"

// windows.h first: shellapi.h needs its types.
#include <windows.h>

#include <shellapi.h>

#include "core/files/platform/windows_path.h"

namespace tovalune {

std::vector<std::string> Utf8CommandLine(std::string_view programName) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide != nullptr && i < count; ++i) {
        arguments.push_back(platform::Utf8Text(wide[i]));
    }
    if (wide != nullptr) ::LocalFree(wide);
    if (arguments.empty()) arguments.emplace_back(programName);
    return arguments;
}

std::vector<char*> ArgvOf(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

}  // namespace tovalune
