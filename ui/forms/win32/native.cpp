#include "ui/forms/win32/native.h"

#include <ole2.h>

#include <optional>
#include <system_error>

#include "core/text/cp932_codec.h"
#include "core/text/unicode.h"
#include "ui/forms/win32/form_native.h"

namespace tovalune {
namespace {

constexpr wchar_t kControlProperty[] = L"Tovalune.Control";

}  // namespace

TNative::~TNative() {
    if (hwnd != nullptr && ::IsWindow(hwnd)) {
        ::RevokeDragDrop(hwnd);
        // Taken off before DestroyWindow, so that messages sent during the destruction find no
        // control instead of one half destroyed.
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
    std::wstring wide;
    for (;;) {
        std::u16string converted;
        const std::optional<TextFault> fault = ConvertUtf8ToUtf16(utf8, converted);
        // wchar_t is a UTF-16 unit on Windows, as char16_t is.
        wide.append(converted.begin(), converted.end());
        if (!fault) return wide;
        wide += L'\xFFFD';
        utf8.remove_prefix(fault->offset + 1);
    }
}

std::string Utf8(std::wstring_view wide) {
    return Utf8FromUtf16({reinterpret_cast<const char16_t*>(wide.data()), wide.size()});
}

std::string Utf8Name(std::wstring_view wide, FileAccess access) {
    std::string utf8;
    if (!ConvertUtf16ToUtf8({reinterpret_cast<const char16_t*>(wide.data()), wide.size()}, utf8)) {
        return utf8;
    }
    // The message shows the lone surrogate by its number (\ud800), never as another character.
    const std::string shown =
        ShownUtf8FromUtf16({reinterpret_cast<const char16_t*>(wide.data()), wide.size()});
    const std::error_code error(ERROR_NO_UNICODE_TRANSLATION, std::system_category());
    if (access == FileAccess::write) throw FileCreateError(shown, error);
    throw FileOpenError(shown, error);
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
    // One more unit for the terminator GetWindowTextW writes; the resize below drops it, along
    // with any excess, as the length asked for can exceed the text.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

}  // namespace tovalune
