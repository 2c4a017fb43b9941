#pragma once
// The window procedure the form and its panels share: commands of their controls go to the
// controls, backgrounds are the form's, a lowered bevel is drawn inside the bounds.

#include "ui/forms/win32/native.h"

namespace tovalune {

// Shows the exception being handled in the error box, over the form of owner (a null owner: over
// the active window).
void ShowCurrentException(const TControl* owner) noexcept;

}  // namespace tovalune

namespace tovalune {

inline constexpr wchar_t kPanelClass[] = L"TovalunePanel";
inline constexpr wchar_t kFormClass[] = L"TovaluneForm";

struct ContainerNative : TNative {
    explicit ContainerNative(TControl* c) : control(c) {}
    void Placed() override { ArrangeAligned(*control); }
    TControl* control;
    bool lowered = false;
};

// Registers the panel's window class and the form's, whose procedure is formProcedure; once.
void RegisterContainerClasses(WNDPROC formProcedure);

// What both windows do with message; handled is false for a message they leave to the system.
LRESULT ContainerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

// Runs body; a C++ exception it throws is shown in the error box instead of leaving the window
// procedure, which the system's code around it could not unwind.
template <class Body>
LRESULT Guarded(Body body) noexcept {
    try {
        return body();
    } catch (...) {
        ShowCurrentException(nullptr);
        return 0;
    }
}

}  // namespace tovalune
