/*
 * Runs the top-level windows of the program: creates them, answers their messages and keeps their
 * size, font, shortcuts and focus. The constructor records the window's control, and from then on
 * FormProcedure leads each message through FormMessage to that form's FormNative; what FormMessage
 * leaves goes to ContainerMessage, and what stays unhandled to DefWindowProcW. Sizes are stored in
 * units of a 96-dpi screen and scaled to pixels by the form's dpi, so that value must be current
 * before anything is placed. Closing only hides a form, and the last one hidden ends the event
 * loop.
 */
#include "ui/forms/form.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <utility>

#include "ui/forms/application.h"
#include "ui/forms/button.h"
#include "ui/forms/win32/container_window.h"
#include "ui/forms/win32/form_native.h"
#include "ui/forms/win32/wait_state.h"

namespace tovalune {
namespace {

// Both styles also go into WindowSizeFor, whose frame sizes are right only while they match the
// window's own.
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

// The window size for a client size in pixels on a screen of dpi.
SIZE WindowSizeFor(int clientWidth, int clientHeight, UINT dpi) {
    // The frame grows the rectangle outwards, so left and top turn negative: {0, 0, 400, 300}
    // grown to {-8, -31, 408, 308} is a window of 416 by 339.
    RECT area{0, 0, clientWidth, clientHeight};
    // AdjustWindowRectExForDpi exists from Windows 10 1607.
    using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = reinterpret_cast<AdjustForDpiFn>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    // The fallback knows no dpi argument and measures the frame without the one given.
    if (adjustForDpi == nullptr || !adjustForDpi(&area, kFormStyle, FALSE, kFormExStyle, dpi)) {
        ::AdjustWindowRectEx(&area, kFormStyle, FALSE, kFormExStyle);
    }
    return {area.right - area.left, area.bottom - area.top};
}

// Repeats PlaceWindow down the whole tree, a parent before its children, because every pixel
// position depends on the form's dpi.
void PlaceAll(TControl& parent) {
    for (TControl* control : parent.Controls()) {
        PlaceWindow(*control);
        PlaceAll(*control);
    }
}

std::wstring FirstDroppedFile(HDROP drop) {
    const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
    if (length == 0) return {};
    std::wstring name(length + 1, L'\0');
    ::DragQueryFileW(drop, 0, name.data(), length + 1);
    name.resize(length);
    return name;
}

// Returning FALSE ends the enumeration at the first match. The class is compared because the
// thread has other top-level windows, such as the tooltips.
BOOL CALLBACK FindVisibleForm(HWND hwnd, LPARAM found) {
    wchar_t name[32];
    if (::IsWindowVisible(hwnd) && ::GetClassNameW(hwnd, name, 32) > 0 &&
        std::wstring_view(name) == kFormClass) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

bool AnyFormVisible() {
    bool found = false;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindVisibleForm, reinterpret_cast<LPARAM>(&found));
    return found;
}

LRESULT FormMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    auto* control = ControlOfWindow(hwnd);
    // Messages sent while CreateWindowExW still runs come before RecordControl, so they have no
    // control yet and take the default path.
    if (control == nullptr) {
        handled = false;
        return 0;
    }
    auto& form = static_cast<FormNative&>(control->Native());
    switch (message) {
        case WM_SIZE:
            // A minimized window reports an empty client area, which would wipe out the stored
            // size.
            if (wParam != SIZE_MINIMIZED) {
                // Pixels back to 96-dpi units: 600 pixels at 144 dpi are stored as 400.
                form.width =
                    ::MulDiv(LOWORD(lParam), USER_DEFAULT_SCREEN_DPI, static_cast<int>(form.dpi));
                form.height =
                    ::MulDiv(HIWORD(lParam), USER_DEFAULT_SCREEN_DPI, static_cast<int>(form.dpi));
                ArrangeAligned(*control);
            }
            return 0;
        case WM_GETMINMAXINFO: {
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            // The minimum is kept for the client area, while Windows wants the whole window's
            // size, frame included. With neither value set, the system's own limits stand.
            if (form.minimumWidth > 0 || form.minimumHeight > 0) {
                const SIZE smallest = WindowSizeFor(Scale(*control, form.minimumWidth),
                                                    Scale(*control, form.minimumHeight), form.dpi);
                limits->ptMinTrackSize.x = smallest.cx;
                limits->ptMinTrackSize.y = smallest.cy;
            }
            return 0;
        }
        case WM_DPICHANGED: {
            // Must come first: ApplyFont and the scaling in PlaceAll both read it. The resize at
            // the end then brings a WM_SIZE, if the size changes, that converts with the new dpi
            // too.
            form.dpi = HIWORD(wParam);
            ApplyFont(form);
            PlaceAll(*control);
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                           suggested->right - suggested->left, suggested->bottom - suggested->top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_DROPFILES: {
            auto* drop = reinterpret_cast<HDROP>(wParam);
            // Copied out before DragFinish frees the handle.
            const std::wstring path = FirstDroppedFile(drop);
            ::DragFinish(drop);
            if (!path.empty() && form.onFileDrop) {
                CallHandler(*control,
                            [&form, &path] { form.onFileDrop(Utf8Name(path, FileAccess::read)); });
            }
            return 0;
        }
        case kShowWaitingBoxes: {
            std::vector<std::function<void(HWND)>> boxes;
            // Emptied before any box runs: a box may pump messages or add another, and neither may
            // disturb the list being walked or show a box twice.
            boxes.swap(form.waitingBoxes);
            for (const auto& box : boxes) box(hwnd);
            return 0;
        }
        case WM_ACTIVATE:
            // As a dialog does: the control that had the focus gets it back with the window.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = ::GetFocus();
                if (focus != nullptr && ::IsChild(hwnd, focus)) form.lastFocus = focus;
            } else if (form.lastFocus != nullptr && ::IsWindow(form.lastFocus) &&
                       ::IsChild(hwnd, form.lastFocus)) {
                ::SetFocus(form.lastFocus);
                // Ends here because the default handling would set the focus to the form itself.
                return 0;
            }
            break;
        // A control's own notification carries its window in lParam, so the test for zero keeps it
        // apart from the key. With the focus on anything but a button, Return is swallowed.
        case WM_COMMAND:
            // Return, which the dialog keys give the form as IDOK, presses the button that has
            // the focus.
            if (lParam == 0 && LOWORD(wParam) == IDOK) {
                HWND focus = ::GetFocus();
                if (dynamic_cast<TButton*>(ControlOfWindow(focus)) != nullptr) {
                    ::SendMessageW(focus, BM_CLICK, 0, 0);
                }
                return 0;
            }
            break;
        case WM_SETCURSOR:
            if (WaitState::Busy()) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
                // TRUE stops further cursor handling, also for child windows that ask their parent
                // first, so they keep the wait cursor too.
                return TRUE;
            }
            break;
        case WM_CLOSE:
            // The form stays, hidden, until its owner deletes it; the event loop ends with the
            // last window shown.
            ::ShowWindow(hwnd, SW_HIDE);
            // Asked after hiding, so this form no longer counts itself.
            if (!AnyFormVisible()) ::PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return ContainerMessage(hwnd, message, wParam, lParam, handled);
}

LRESULT CALLBACK FormProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    const LRESULT result =
        Guarded([&] { return FormMessage(hwnd, message, wParam, lParam, handled); });
    return handled ? result : ::DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

// The windows go before the font they use.
FormNative::~FormNative() {
    // The form's window owns the tooltips and would take them along, so they go first, and only if
    // they still exist.
    if (tooltips != nullptr && ::IsWindow(tooltips)) ::DestroyWindow(tooltips);
    if (hwnd != nullptr && ::IsWindow(hwnd)) {
        // Messages sent during DestroyWindow then find no control and cannot reach an object that
        // is being destroyed.
        ForgetControl(hwnd);
        ::DestroyWindow(hwnd);
    }
    hwnd = nullptr;
    if (font != nullptr) ::DeleteObject(font);
}

// PlaceWindow calls this for a form without moving its window, since a form has no parent; only
// the aligned children are laid out again.
void FormNative::Placed() { ArrangeAligned(*form); }

// Handing TControl a FormNative is what makes the casts of Native() in these methods valid.
TForm::TForm(const char* name) : TControl(nullptr, name, std::make_unique<FormNative>()) {
    RegisterContainerClasses(FormProcedure);
    auto& native = static_cast<FormNative&>(Native());
    native.form = this;
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    native.hwnd =
        ::CreateWindowExW(kFormExStyle, kFormClass, L"", kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    RecordControl(native.hwnd, this);
    // The dpi can be read only once the window exists, as it is asked of the window.
    native.dpi = DpiOfWindow(native.hwnd);
    native.tooltips =
        ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, native.hwnd, nullptr, instance, nullptr);
}

void TForm::SetCaption(std::string_view caption) {
    ::SetWindowTextW(WindowOf(*this), Wide(caption).c_str());
}

// Windows shows the program's own icon, the first of its resources; there is no icon theme.
void TForm::SetIcon(std::string_view /*themeName*/) {
    HWND hwnd = WindowOf(*this);
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    struct Kind {
        WPARAM which;
        int metric;
    };
    for (const Kind kind : {Kind{ICON_BIG, SM_CXICON}, Kind{ICON_SMALL, SM_CXSMICON}}) {
        const int size = ::GetSystemMetrics(kind.metric);
        // LR_SHARED leaves the icon with the system, so nothing here destroys it.
        auto* icon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                     size, size, LR_DEFAULTCOLOR | LR_SHARED));
        if (icon != nullptr) {
            ::SendMessageW(hwnd, WM_SETICON, kind.which, reinterpret_cast<LPARAM>(icon));
        }
    }
}

void TForm::SetClientSize(int width, int height) {
    auto& native = static_cast<FormNative&>(Native());
    native.width = width;
    native.height = height;
    const SIZE size = WindowSizeFor(Scale(*this, width), Scale(*this, height), native.dpi);
    ::SetWindowPos(native.hwnd, nullptr, 0, 0, size.cx, size.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Resizes nothing itself; the limit applies when Windows next sends WM_GETMINMAXINFO.
void TForm::SetMinimumClientSize(int width, int height) {
    auto& native = static_cast<FormNative&>(Native());
    native.minimumWidth = width;
    native.minimumHeight = height;
}

// The height is for 96 dpi: 12 becomes 18 at 144 dpi. ApplyFont ignores a height of zero or less
// and reaches only the child windows that exist by then.
void TForm::SetFont(const std::vector<std::string>& families, int pixelHeight) {
    auto& native = static_cast<FormNative&>(Native());
    native.fontFamilies = families;
    native.fontPixels = pixelHeight;
    ApplyFont(native);
}

void TForm::UseButtonFaceColor() {
    auto& native = static_cast<FormNative&>(Native());
    // A system brush, which must not be deleted, so the destructor leaves it alone.
    native.background = ::GetSysColorBrush(COLOR_BTNFACE);
    ::InvalidateRect(native.hwnd, nullptr, TRUE);
}

void TForm::AddWindowShortcut(const std::vector<TShortCut>& keys, std::function<void()> command) {
    auto& native = static_cast<FormNative&>(Native());
    // Each key gets its own copy of the command. RunWindowShortcut stops at the first match, so a
    // key added twice keeps its earlier command.
    for (const TShortCut key : keys) native.shortcuts.push_back({key, command});
}

void TForm::Show() {
    HWND hwnd = WindowOf(*this);
    // Laid out before showing, so the first painting finds the controls in place.
    ArrangeAligned(*this);
    ::ShowWindow(hwnd, SW_SHOW);
    ::UpdateWindow(hwnd);
    auto& native = static_cast<FormNative&>(Native());
    if (!native.shownOnce) {
        native.shownOnce = true;
        // Posted rather than sent, so the boxes open from the message loop and Show can finish
        // setting the focus first.
        if (!native.waitingBoxes.empty()) ::PostMessageW(hwnd, kShowWaitingBoxes, 0, 0);
    }
    const std::vector<TControl*> chain = TabChain(*this);
    // A focus already inside the form, such as one restored by WM_ACTIVATE, is kept.
    if (!chain.empty() && !::IsChild(hwnd, ::GetFocus())) ::SetFocus(WindowOf(*chain.front()));
}

// Takes the same path as the user's close button: the form is hidden, not deleted.
void TForm::Close() { ::SendMessageW(WindowOf(*this), WM_CLOSE, 0, 0); }

}  // namespace tovalune
