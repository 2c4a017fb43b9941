/*
 * Handles Qt's pending events without waiting for more.
 */
#include <QCoreApplication>

#include "bench/window_events.h"

namespace tovalune::bench {

// Serves only the calling thread's events.
void ProcessPendingEvents() { QCoreApplication::processEvents(); }

}  // namespace tovalune::bench
