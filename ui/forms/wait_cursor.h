#pragma once
// The hourglass while a command works on a long list, as the window's own cursor would show it.

namespace tovalune {

// Shows the busy cursor over the whole application for its lifetime, also when the work throws.
class TWaitCursor {
  public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace tovalune
