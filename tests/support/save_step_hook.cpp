/*
 * Keeps one process-wide hook in an atomic pointer; a step loads it once, so the pointer tested is
 * the one called.
 */
#include "tests/support/save_step_hook.h"

#include <atomic>

namespace tovalune::platform {
namespace {

std::atomic<SaveStepHook> saveStepHook{nullptr};

}  // namespace

SaveStepHook SetSaveStepHook(SaveStepHook hook) { return saveStepHook.exchange(hook); }

int SaveStepHookError(SaveStep step) {
    const SaveStepHook hook = saveStepHook.load();
    return hook ? hook(step) : 0;
}

}  // namespace tovalune::platform
