#pragma once
// The save's hook as the tests set it: linked into a test program in place of the product's plain
// one (see core/files/platform/save_step_hook.h).

#include "core/files/platform/save_step_hook.h"

namespace tovalune::platform {

// Called, when set, just before each step, on the thread that saves. A non-zero result is an
// error code of the system (errno on POSIX systems, GetLastError() on Windows) that the step then
// fails with, as though the system had reported it; zero lets the step go on. The hook may also
// change the file system (make the target appear just before publish).
using SaveStepHook = int (*)(SaveStep step);

// Sets the hook (nullptr for none, as it starts) and returns the one it replaces. Not for use
// while a save runs.
SaveStepHook SetSaveStepHook(SaveStepHook hook);

}  // namespace tovalune::platform
