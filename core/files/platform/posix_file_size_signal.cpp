/*
 * A mutex-guarded count lets overlapping guards share one process-wide signal action: going from 0
 * to 1 may change it, and going back to 0 undoes that change.
 */
#include "core/files/platform/posix_file_size_signal.h"

#include <signal.h>

#include <cstddef>
#include <mutex>

namespace tovalune::platform {
namespace {

std::mutex guardMutex;
std::size_t guards = 0;  // under guardMutex
bool ignoring = false;   // under guardMutex: whether the first guard set SIG_IGN

}  // namespace

FileSizeSignalIgnored::FileSizeSignalIgnored() {
    const std::lock_guard lock(guardMutex);
    if (guards++ > 0) return;
    struct sigaction former {};
    if (::sigaction(SIGXFSZ, nullptr, &former) != 0) return;
    // With SA_SIGINFO set, sa_handler is not the member in use, so the flag is tested first.
    if ((former.sa_flags & SA_SIGINFO) || former.sa_handler != SIG_DFL) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // Stays false if the call fails, and the last destructor then changes nothing.
    ignoring = ::sigaction(SIGXFSZ, &ignore, nullptr) == 0;
}

FileSizeSignalIgnored::~FileSizeSignalIgnored() {
    const std::lock_guard lock(guardMutex);
    if (--guards > 0 || !ignoring) return;
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    ::sigaction(SIGXFSZ, &defaults, nullptr);
    ignoring = false;
}

}  // namespace tovalune::platform
