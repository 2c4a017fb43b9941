#include "ui/forms/win32/native.h"

#include <ole2.h>

#include <climits>

#include "core/text/cp932_codec.h"
#include "ui/forms/win32/form_native.h"

namespace tovalune {
namespace {

constexpr wchar_t kControlProperty[] = L"Tovalune.Control";

}  // namespace

TNative::~TNative() {
    if (hwnd != nullptr && ::IsWindow(hwnd)) {
        ::RevokeDragDrop(hwnd);
        ForgetControl(hwnd);
        ::DestroyWindow(hwnd);
    }
}

void RecordControl(HWND hwnd, TControl* control) { ::SetPropW(hwnd, kControlProperty, control); }

void ForgetControl(HWND hwnd) { ::RemovePropW(hwnd, kControlProperty); }

TControl* ControlOfWindow(HWND hwnd) {
    return hwnd != nullptr ? static_cast<TControl*>(::GetPropW(hwnd, kControlProperty)) : nullptr;
}

HWND CreateControlWindow(TControl* control, TControl* parent, const wchar_t* windowClass,
                         DWORD style, DWORD exStyle) {
    // Clipped by its siblings: where bounds overlap, the window on top alone paints (see
    // ApplyTabOrder for which that is).
    HWND hwnd = ::CreateWindowExW(
        exStyle, windowClass, L"", style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
        ParentWindow(parent), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (hwnd == nullptr) return nullptr;
    RecordControl(hwnd, control);
    const FormNative& form = FormNativeOf(*control);
    if (form.font != nullptr) {
        ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(form.font), FALSE);
    }
    return hwnd;
}

TControl& FormOf(const TControl& control) {
    const TControl* c = &control;
    while (c->Parent() != nullptr) c = c->Parent();
    return const_cast<TControl&>(*c);
}

UINT DpiOfWindow(HWND hwnd) {
    // GetDpiForWindow exists from Windows 10 1607; before it, the system's one DPI.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr && hwnd != nullptr) {
        if (const UINT dpi = getDpiForWindow(hwnd); dpi != 0) return dpi;
    }
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr) ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty() || wide.size() > INT_MAX) return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// wchar_t is a UTF-16 unit on Windows, as char16_t is.
std::wstring WideFromSjis(std::string_view bytes) {
    const std::u16string text = DecodeCp932(bytes);
    return std::wstring(text.begin(), text.end());
}

std::string SjisFromWide(std::wstring_view text, const std::string& where) {
    const std::u16string_view view(reinterpret_cast<const char16_t*>(text.data()), text.size());
    return EncodeCp932(view, where);
}

std::wstring WindowText(HWND hwnd) {
    const int length = ::GetWindowTextLengthW(hwnd);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

}  // namespace tovalune
