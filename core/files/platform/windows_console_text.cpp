#include <windows.h>

#include <algorithm>
#include <string_view>

#include "core/files/console_text.h"
#include "core/text/utf16_stream_buffer.h"

namespace tovalune {
namespace {

constexpr std::size_t kLongestConsoleWrite = 8192;  // units in one call, well inside its buffer

bool WriteToConsole(HANDLE console, std::u16string_view text) {
    while (!text.empty()) {
        const DWORD size = static_cast<DWORD>(std::min(text.size(), kLongestConsoleWrite));
        DWORD written = 0;
        // wchar_t is a UTF-16 unit on Windows, as char16_t is.
        if (!::WriteConsoleW(console, text.data(), size, &written, nullptr) || written == 0) {
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

}  // namespace

ConsoleText::ConsoleText(std::ostream& stream, StandardStream which) : stream_(stream) {
    const HANDLE handle =
        ::GetStdHandle(which == StandardStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    // Only a console has a console mode: a file, a pipe and NUL take the bytes.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode)) {
        return;
    }
    stream_.flush();
    console_ = std::make_unique<Utf16StreamBuffer>(
        [handle](std::u16string_view text) { return WriteToConsole(handle, text); });
    former_ = stream_.rdbuf(console_.get());
}

ConsoleText::~ConsoleText() {
    if (!console_) return;
    stream_.flush();
    stream_.rdbuf(former_);
}

}  // namespace tovalune
