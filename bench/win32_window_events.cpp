// windows.h first: the other system headers need its types.
#include <windows.h>

#include "bench/window_events.h"

namespace tovalune::bench {

void ProcessPendingEvents() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace tovalune::bench
