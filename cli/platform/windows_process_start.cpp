// windows.h first: shellapi.h needs its types.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <stdio.h>

#include <string_view>

#include "cli/platform/process_start.h"
#include "core/text/unicode.h"

namespace tovalune::platform {

// Only a console has a console mode: NUL, which the C runtime's isatty also calls a character
// device, does not.
bool StandardOutputIsTerminal() {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // Without the wide form, the C runtime's argv is all there is.
    if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        // wchar_t is a UTF-16 unit on Windows.
        const std::wstring_view arg = wide[i];
        args.push_back(Utf8FromUtf16({reinterpret_cast<const char16_t*>(arg.data()), arg.size()}));
    }
    ::LocalFree(wide);
    return args;
}

StandardStreams::StandardStreams() {
    for (FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
}

StandardStreams::~StandardStreams() = default;

}  // namespace tovalune::platform
