#include "ui/forms/application.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include <string>
#include <utility>

#include "ui/forms/form.h"
#include "ui/forms/win32/container_window.h"
#include "ui/forms/win32/form_native.h"

namespace tovalune {
namespace {

// The caption of the error box; the window's thread alone touches it.
std::wstring& ErrorCaption() {
    static std::wstring caption;
    return caption;
}

// Over owner's form; a form not yet on the screen keeps the box until it is (see TForm::Show).
void ShowErrorBox(const TControl* owner, const std::string& message) {
    if (owner == nullptr) {
        ShowErrorText(OwnerWindow(), message);
        return;
    }
    ShowBoxOverForm(*owner, [message](HWND form) { ShowErrorText(form, message); });
}

}  // namespace

void ShowBoxOverForm(const TControl& owner, std::function<void(HWND)> show) {
    FormNative& form = FormNativeOf(owner);
    if (!form.shownOnce) {
        form.waitingBoxes.push_back(std::move(show));
        return;
    }
    show(form.hwnd);
}

void TApplication::ShowStartError(std::string_view /*program*/, std::string_view title,
                                  std::string_view message) {
    ::MessageBoxW(nullptr, Wide(message).c_str(), Wide(title).c_str(), MB_OK | MB_ICONERROR);
}

void ShowErrorText(HWND owner, const std::string& message) {
    ::MessageBoxW(owner, Wide(message).c_str(), ErrorCaption().c_str(), MB_OK | MB_ICONERROR);
}

struct TApplication::Impl {
    bool oleStarted = false;
};

TApplication::TApplication(int& /*argc*/, char** /*argv*/) : impl_(std::make_unique<Impl>()) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    // Drag and drop of text needs OLE on the window's thread.
    impl_->oleStarted = SUCCEEDED(::OleInitialize(nullptr));
}

TApplication::~TApplication() {
    if (impl_->oleStarted) ::OleUninitialize();
}

void TApplication::SetTitle(std::string_view title) { ErrorCaption() = Wide(title); }

// Windows matches a window to its program by the program's own file; there is no entry to name.
void TApplication::SetDesktopEntry(std::string_view /*id*/) {}

int TApplication::Run() {
    MSG message;
    for (;;) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        if (got < 0) return 1;
        try {
            if (PreTranslateFormMessage(message)) continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        } catch (...) {
            ShowCurrentException(nullptr);
        }
    }
}

void TApplication::ShowException(const std::exception& error, const TControl& owner) {
    ShowErrorBox(&owner, ExceptionMessage(error));
}

void ShowCurrentException(const TControl* owner) noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& error) {
            ShowErrorBox(owner, ExceptionMessage(error));
        } catch (...) {
            ShowErrorBox(owner, ExceptionMessage(std::exception{}));
        }
    } catch (...) {
        // No memory left even for the message: the box with the fixed words, which need none,
        // still tells of it.
        ::MessageBoxW(OwnerWindow(), L"エラーが発生しました（メモリが足りません）",
                      ErrorCaption().c_str(), MB_OK | MB_ICONERROR);
    }
}

void CallHandler(const TControl& owner, const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        ShowCurrentException(&owner);
    }
}

namespace {

BOOL CALLBACK FindShownForm(HWND hwnd, LPARAM found) {
    if (!::IsWindowVisible(hwnd) || dynamic_cast<TForm*>(ControlOfWindow(hwnd)) == nullptr) {
        return TRUE;
    }
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
}

}  // namespace

HWND OwnerWindow() {
    if (HWND active = ::GetActiveWindow()) return active;
    HWND form = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindShownForm, reinterpret_cast<LPARAM>(&form));
    return form;
}

bool PreTranslateFormMessage(MSG& message) {
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
    HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
    if (dynamic_cast<TForm*>(ControlOfWindow(root)) == nullptr) return false;
    HWND focus = ::GetFocus();
    if (RunWindowShortcut(focus, message) || MoveFocusByTab(focus, message) ||
        MoveInRadioGroup(focus, message)) {
        return true;
    }
    return ::IsDialogMessageW(root, &message) != 0;
}

}  // namespace tovalune
