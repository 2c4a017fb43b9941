// The product's save has no hook: every step goes on.

#include "core/files/platform/save_step_hook.h"

namespace tovalune::platform {

int SaveStepHookError(SaveStep) { return 0; }

}  // namespace tovalune::platform
