/*
 * Finds a control's window by the control's name: EnumChildWindows hands each window below the
 * form to MatchName, which gets the Search through its LPARAM and fills in found.
 */
#include "ui/forms/win32/window_access.h"

#include "ui/forms/win32/native.h"

namespace tovalune {
namespace {

struct Search {
    std::string_view name;
    HWND found = nullptr;
};

BOOL CALLBACK MatchName(HWND hwnd, LPARAM search) {
    auto* wanted = reinterpret_cast<Search*>(search);
    const TControl* control = ControlOfWindow(hwnd);
    if (control != nullptr && control->Name() == wanted->name) {
        wanted->found = hwnd;
        // FALSE ends the enumeration, so the first window with the name wins.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND WindowOfControl(const TControl& control) { return WindowOf(control); }

HWND FindControlWindow(HWND form, std::string_view name) {
    Search search{name};
    ::EnumChildWindows(form, MatchName, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowTextUtf8(HWND hwnd) { return Utf8(WindowText(hwnd)); }

}  // namespace tovalune
