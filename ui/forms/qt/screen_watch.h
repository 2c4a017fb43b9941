#pragma once
// A window's first time on the screen, which the boxes over it wait for: a box shown for a window
// that is not mapped yet may be put behind it, or not shown at all, by the window system.

#include <QWidget>
#include <functional>

namespace tovalune {

// Starts watching window (a top-level widget) for its first exposure on the screen. Done by every
// form when it is made; watching twice is harmless.
void WatchFirstShow(QWidget* window);

// Runs action at once when window has been on the screen; otherwise once it first is, from the
// event loop, after the actions given before it, each after the one before has returned.
void WhenOnScreen(QWidget* window, std::function<void()> action);

}  // namespace tovalune
