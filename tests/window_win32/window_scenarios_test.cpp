// The scenarios both windows are held to, through the Win32 window's controls and the system's
// own dialogs.

#include "tests/window/window_scenarios.h"

#include <gtest/gtest.h>

#include "tests/window/plugin_scenarios.h"
#include "tests/window_win32/win32_window.h"
#include "ui/plugin_window.h"

namespace tovalune::test {
namespace {

TEST(WindowScenarios, Win32WindowGivesTheCommandLinesUstOrTheErrorBox) {
    for (const WindowScenario& scenario : WindowScenarios()) {
        RunWindowScenario(scenario, TestDataFolder(),
                          [] { return std::make_unique<Win32Window>(); });
    }
}

TEST(PluginScenarios, Win32PluginWindowPutsTheNotesIntoTheEditorsFileOrLeavesItAlone) {
    for (const PluginScenario& scenario : PluginScenarios()) {
        RunPluginScenario(scenario, TestDataFolder(), [](const std::string& file) {
            return std::make_unique<Win32Window>(StartPluginWindow(file, TemplateSearch{}));
        });
    }
}

}  // namespace
}  // namespace tovalune::test
