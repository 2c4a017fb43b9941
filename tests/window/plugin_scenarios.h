#pragma once
// The scenarios every implementation of the plugin's window is held to: a temporary file as UTAU
// or OpenUtau writes it, a list opened and the options set through the controls, then ust作成;
// afterwards the file holds every section it was given, byte for byte, and after the last
// selected note the notes tovalune-cli makes from the same list and options, as "[#INSERT]"
// sections without a Tempo line. Closing the window instead, or any error, leaves the file as it
// was.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/window/window_scenarios.h"

namespace tovalune::test {

struct PluginScenario {
    const char* name = "";
    std::string file{};  // the temporary file's bytes as the editor writes it
    std::string list{};  // the bytes of the list the open dialog is given
    WindowControls controls{};
    // The body template's lines, each followed by CR LF, in place of the test data's.
    std::string body{};
    bool make = true;  // false: the window is closed without ust作成
    // The error box ust作成 shows, its lines; none: the notes are written and the window closes.
    std::vector<std::string> errorLines{};
};

const std::vector<PluginScenario>& PluginScenarios();

// Runs the scenario in a fresh folder holding the templates of templateFolder, made the current
// folder while makeWindow makes the plugin's window for the temporary file it is given (UTF-8),
// and reports every difference as a test failure.
void RunPluginScenario(
    const PluginScenario& scenario, const std::filesystem::path& templateFolder,
    const std::function<std::unique_ptr<WindowDriver>(const std::string& file)>& makeWindow);

}  // namespace tovalune::test
