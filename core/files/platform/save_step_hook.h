#pragma once
// A seam for the safe save's tests: a hook at each step where the system can fail a save or
// another process can get in its way, so that a test can show what the save does then. The
// product links the plain form, which lets every step go on (no_save_step_hook.cpp); only the
// tests link one that can be set (tests/support/save_step_hook.h).

namespace tovalune::platform {

enum class SaveStep {
    createUnnamed,  // the new file is about to be made without a name (Linux)
    openInPlace,    // the device or FIFO found at the target is about to be opened (POSIX)
    finalFlush,     // the complete new file is about to be flushed to disk
    publish,        // the complete new file is about to get the target's name
};

// For the safe save, just before step, on the thread that saves: an error code of the system
// (errno on POSIX systems, GetLastError() on Windows) that the step then fails with, as though
// the system had reported it, or zero to let it go on.
int SaveStepHookError(SaveStep step);

}  // namespace tovalune::platform
