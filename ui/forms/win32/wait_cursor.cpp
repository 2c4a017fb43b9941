#include "ui/forms/wait_cursor.h"

#include <windows.h>

#include "ui/forms/win32/wait_state.h"

namespace tovalune {

// Set at once as well: a command runs without pumping messages, so no WM_SETCURSOR comes
// before it ends.
TWaitCursor::TWaitCursor() {
    WaitState::Enter();
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

TWaitCursor::~TWaitCursor() {
    WaitState::Leave();
    POINT at;
    if (WaitState::Busy() || !::GetCursorPos(&at)) return;
    // The window of ours under the mouse puts its own cursor back.
    HWND under = ::WindowFromPoint(at);
    if (under != nullptr && ::GetWindowThreadProcessId(under, nullptr) == ::GetCurrentThreadId()) {
        ::SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
}

}  // namespace tovalune
