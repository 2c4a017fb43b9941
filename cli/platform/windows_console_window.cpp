#include <windows.h>

#include "cli/platform/console_window.h"

namespace tovalune::platform {

bool ConsoleClosesWithProgram() {
    // A command prompt shares its console with the programs it starts; a console of one process
    // was made for this program. Without a console the list is empty.
    DWORD processes[2];
    return ::GetConsoleProcessList(processes, 2) == 1;
}

void WaitForKeyPress() {
    // The console's own input: standard input may have been handed another handle.
    const HANDLE input = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE) return;
    for (;;) {
        INPUT_RECORD record;
        DWORD read = 0;
        if (!::ReadConsoleInputW(input, &record, 1, &read) || read == 0) break;
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) break;
    }
    ::CloseHandle(input);
}

}  // namespace tovalune::platform
