/*
 * Arguments and stream bytes pass through unchanged here, so only the terminal test asks the
 * system.
 */
#include "cli/platform/process_start.h"

#include <unistd.h>

namespace tovalune::platform {

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    // Needs argc of at least 1.
    return std::vector<std::string>(argv + 1, argv + argc);
}

StandardStreams::StandardStreams() = default;

StandardStreams::~StandardStreams() = default;

}  // namespace tovalune::platform
