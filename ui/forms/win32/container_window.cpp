/*
 * Supplies the message handling that panels and forms have in common. A panel's procedure asks
 * ContainerMessage first and gives what it leaves unhandled to DefWindowProcW, while the form's
 * procedure is passed in at registration. The window handle leads back to its control, which
 * decides the background brush and the bevel.
 */
#include "ui/forms/win32/container_window.h"

#include "ui/forms/win32/form_native.h"

namespace tovalune {
namespace {

HBRUSH BackgroundOf(HWND hwnd) {
    const TControl* control = ControlOfWindow(hwnd);
    return control != nullptr ? FormNativeOf(*control).background
                              : ::GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT CALLBACK PanelProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    const LRESULT result = ContainerMessage(hwnd, message, wParam, lParam, handled);
    return handled ? result : ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void Register(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // A size change repaints the whole client area; otherwise a bevel drawn at the old edges could
    // stay visible inside the new ones.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // The program's icon is the first icon of its resources, where it has one.
    windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = name;
    ::RegisterClassExW(&windowClass);
}

}  // namespace

void RegisterContainerClasses(WNDPROC formProcedure) {
    // The static's initialiser runs once, so the first call's formProcedure is the one registered
    // and later calls do nothing.
    static const bool registered = [formProcedure] {
        Register(kPanelClass, PanelProcedure);
        Register(kFormClass, formProcedure);
        return true;
    }();
    (void)registered;
}

LRESULT ContainerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    // Only the end of the switch clears this. After an exception it stays true, so the 0 from
    // Guarded is the final answer and the message does not go on to the system.
    handled = true;
    return Guarded([&]() -> LRESULT {
        switch (message) {
            case WM_COMMAND:
                // For a control's notification lParam is its window and the high word of wParam
                // the code; with no control found, the system gets the message.
                if (TControl* control = ControlOfWindow(reinterpret_cast<HWND>(lParam))) {
                    control->Native().Command(HIWORD(wParam));
                    return 0;
                }
                break;
            case WM_ERASEBKGND: {
                RECT area;
                ::GetClientRect(hwnd, &area);
                ::FillRect(reinterpret_cast<HDC>(wParam), &area, BackgroundOf(hwnd));
                // Nonzero tells Windows that the background is already erased.
                return 1;
            }
            case WM_PAINT: {
                PAINTSTRUCT paint;
                HDC dc = ::BeginPaint(hwnd, &paint);
                const TControl* control = ControlOfWindow(hwnd);
                // The parent test comes before the cast, so a control without a parent is never
                // read as a ContainerNative here.
                if (control != nullptr && control->Parent() != nullptr &&
                    static_cast<const ContainerNative&>(control->Native()).lowered) {
                    RECT area;
                    ::GetClientRect(hwnd, &area);
                    ::DrawEdge(dc, &area, BDR_SUNKENOUTER, BF_RECT);
                }
                ::EndPaint(hwnd, &paint);
                return 0;
            }
            case WM_CTLCOLORSTATIC:
            case WM_CTLCOLORBTN: {
                // Captions and radio buttons on the form's background.
                HDC dc = reinterpret_cast<HDC>(wParam);
                ::SetBkMode(dc, TRANSPARENT);
                ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
                // Windows paints with the returned brush but does not free it.
                return reinterpret_cast<LRESULT>(BackgroundOf(hwnd));
            }
            default:
                break;
        }
        handled = false;
        return 0;
    });
}

}  // namespace tovalune
