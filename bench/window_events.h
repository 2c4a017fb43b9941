#pragma once
// What the window benchmark needs of the toolkit beyond the form layer.

namespace tovalune::bench {

// Handles every event waiting for the window (painting, layout), as the event loop would before
// the user sees the result of a command.
void ProcessPendingEvents();

}  // namespace tovalune::bench
