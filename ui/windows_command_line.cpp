#include "ui/windows_command_line.h"

// windows.h first: shellapi.h needs its types.
#include <windows.h>

#include <shellapi.h>

#include <string_view>

#include "core/text/unicode.h"

namespace tovalune {
namespace {

// An argument as Windows keeps it, in UTF-16 (a wchar_t is a UTF-16 unit there), as UTF-8.
std::string Utf8Argument(const wchar_t* wide) {
    const std::wstring_view text(wide);
    return Utf8FromUtf16({reinterpret_cast<const char16_t*>(text.data()), text.size()});
}

}  // namespace

std::vector<std::string> Utf8CommandLine(std::string_view programName) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide != nullptr && i < count; ++i) {
        arguments.push_back(Utf8Argument(wide[i]));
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
