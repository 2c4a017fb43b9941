#pragma once
// A seam for the safe save's tests: a hook at each step where the system can fail a save or
// another process can get in its way, so that a test can show what the save does then. Nothing
// but a test sets it.

namespace tovalune::platform {

enum class SaveStep {
    createUnnamed,  // the new file is about to be made without a name (Linux)
    openInPlace,    // the device or FIFO found at the target is about to be opened (POSIX)
    finalFlush,     // the complete new file is about to be flushed to disk
    publish,        // the complete new file is about to get the target's name
};

// Called, when set, just before each step, on the thread that saves. A non-zero result is an
// error code of the system (errno on POSIX systems, GetLastError() on Windows) that the step then
// fails with, as though the system had reported it; zero lets the step go on. The hook may also
// change the file system (make the target appear just before publish).
using SaveStepHook = int (*)(SaveStep step);

// Sets the hook (nullptr for none, as it starts) and returns the one it replaces. Not for use
// while a save runs.
SaveStepHook SetSaveStepHook(SaveStepHook hook);

// For the safe save: the error the hook gives step, or 0 when no hook is set.
int SaveStepHookError(SaveStep step);

}  // namespace tovalune::platform
