// windows.h first: shellapi.h needs its types.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <stdio.h>

#include <stdexcept>

#include "cli/platform/process_start.h"

namespace tovalune::platform {
namespace {

std::string Utf8(const wchar_t* wide) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) throw std::runtime_error("WideCharToMultiByte failed");
    std::string text(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.pop_back();  // the terminating NUL that the size counted
    return text;
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // Without the wide form, the C runtime's argv is all there is.
    if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) args.push_back(Utf8(wide[i]));
    ::LocalFree(wide);
    return args;
}

StandardStreams::StandardStreams() {
    for (FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
    const UINT former = ::GetConsoleOutputCP();  // 0 when the process has no console
    if (former != 0 && former != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
        formerConsoleOutputCodePage_ = former;
    }
}

StandardStreams::~StandardStreams() {
    if (formerConsoleOutputCodePage_ != 0) ::SetConsoleOutputCP(formerConsoleOutputCodePage_);
}

}  // namespace tovalune::platform
