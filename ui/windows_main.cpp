// The window program's entry point on Windows: the command line in UTF-16, as Windows keeps it,
// handed on as UTF-8.

// windows.h first: shellapi.h needs its types.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/unicode.h"
#include "ui/window_program.h"

namespace {

// An argument as Windows keeps it, in UTF-16 (a wchar_t is a UTF-16 unit there), as UTF-8.
std::string Utf8Argument(const wchar_t* wide) {
    const std::wstring_view text(wide);
    return tovalune::Utf8FromUtf16({reinterpret_cast<const char16_t*>(text.data()), text.size()});
}

// A program of the GUI subsystem has no standard output of its own. Asked for --help or --version
// from a command prompt, it writes to that prompt's console, in UTF-8 while it does; redirected,
// to where it was sent. Returns the console's former output code page to put back, else 0.
UINT OutputToParentConsole(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2 || (arguments[1] != "--help" && arguments[1] != "--version")) {
        return 0;
    }
    HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) return 0;
    if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return 0;
    FILE* ignored = nullptr;
    ::_wfreopen_s(&ignored, L"CONOUT$", L"w", stdout);
    const UINT former = ::GetConsoleOutputCP();
    return former != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8) ? former : 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide != nullptr && i < count; ++i) {
        arguments.push_back(Utf8Argument(wide[i]));
    }
    if (wide != nullptr) ::LocalFree(wide);
    if (arguments.empty()) arguments.emplace_back("tovalune");
    const UINT formerCodePage = OutputToParentConsole(arguments);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int status = tovalune::RunWindowProgram(static_cast<int>(arguments.size()), argv.data());
    if (formerCodePage != 0) {
        std::fflush(stdout);
        ::SetConsoleOutputCP(formerCodePage);
    }
    return status;
}
