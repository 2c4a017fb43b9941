/*
 * A push button whose clicks come in as notification codes through Command, and whose hint is
 * registered as a tool in the tooltip window of its form.
 */
#include "ui/forms/button.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <commctrl.h>

#include "ui/forms/application.h"
#include "ui/forms/win32/form_native.h"
#include "ui/forms/win32/native.h"

namespace tovalune {
namespace {

struct ButtonNative : TNative {
    explicit ButtonNative(TButton* b) : button(b) {}
    void Command(WORD code) override {
        // CallHandler shows an exception from OnClick over the button's form, so none travels back
        // into the window procedure.
        if (code == BN_CLICKED && button->OnClick) CallHandler(*button, button->OnClick);
    }
    TButton* button;
    std::wstring hint;
};

}  // namespace

TButton::TButton(TControl* parent, const char* name)
    : TControl(parent, name, std::make_unique<ButtonNative>(this)) {
    Native().hwnd = CreateControlWindow(this, parent, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP);
}

void TButton::SetCaption(std::string_view caption) {
    ::SetWindowTextW(WindowOf(*this), Wide(caption).c_str());
}

void TButton::SetHint(std::string_view hint) {
    auto& native = static_cast<ButtonNative&>(Native());
    const FormNative& form = FormNativeOf(*this);
    // Without a tooltip window the hint is dropped, not kept for later.
    if (form.tooltips == nullptr) return;
    native.hint = Wide(hint);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    // Parent window and button handle together identify the tool, so the delete below clears an
    // earlier hint before the new one is added; an empty hint only removes.
    tool.hwnd = ::GetParent(native.hwnd);
    tool.uId = reinterpret_cast<UINT_PTR>(native.hwnd);
    tool.lpszText = native.hint.data();
    ::SendMessageW(form.tooltips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (!native.hint.empty()) {
        ::SendMessageW(form.tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

}  // namespace tovalune
