// The window program's entry point on Windows: the command line in UTF-16, as Windows keeps it,
// handed on as UTF-8.

// windows.h first: shellapi.h needs its types.
#include <windows.h>

#include <shellapi.h>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/console_text.h"
#include "core/text/unicode.h"
#include "ui/program_arguments.h"
#include "ui/window_program.h"

namespace {

// An argument as Windows keeps it, in UTF-16 (a wchar_t is a UTF-16 unit there), as UTF-8.
std::string Utf8Argument(const wchar_t* wide) {
    const std::wstring_view text(wide);
    return tovalune::Utf8FromUtf16({reinterpret_cast<const char16_t*>(text.data()), text.size()});
}

// A program of the GUI subsystem has no standard output of its own. Asked for --help or --version
// from a command prompt, it writes to that prompt's console (the standard output then names the
// console, for ConsoleText to find); redirected to a file or a pipe, to where it was sent.
void OutputToParentConsole(const std::vector<std::string>& arguments) {
    using Kind = tovalune::WindowProgramRequest::Kind;
    const Kind kind = tovalune::ReadWindowArguments({arguments.begin() + 1, arguments.end()}).kind;
    if (kind != Kind::help && kind != Kind::version) return;
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) {
        const DWORD type = ::GetFileType(out);
        DWORD mode = 0;
        // Redirected, or a console this process can write to already.
        if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE || ::GetConsoleMode(out, &mode)) {
            return;
        }
    }
    // Refused as denied when the process has a console already, which it then writes to.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::GetLastError() != ERROR_ACCESS_DENIED) return;
    const HANDLE conout =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (conout != INVALID_HANDLE_VALUE) ::SetStdHandle(STD_OUTPUT_HANDLE, conout);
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
    OutputToParentConsole(arguments);
    const tovalune::ConsoleText text(std::cout, tovalune::StandardStream::output);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return tovalune::RunWindowProgram(static_cast<int>(arguments.size()), argv.data());
}
