#include "ui/forms/radio_button.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <commctrl.h>

#include "ui/forms/win32/native.h"

namespace tovalune {
namespace {

struct RadioNative : TNative {
    explicit RadioNative(TRadioButton* r) : radio(r) {}
    void Command(WORD code) override {
        if (code == BN_CLICKED) radio->SetChecked(true);
    }
    TRadioButton* radio;
};

}  // namespace

// Checked by the layer rather than by Windows' automatic radio buttons, whose group runs along
// the window order rather than the parent.
TRadioButton::TRadioButton(TControl* parent, const char* name)
    : TControl(parent, name, std::make_unique<RadioNative>(this)) {
    Native().hwnd = CreateControlWindow(this, parent, WC_BUTTONW, BS_RADIOBUTTON | WS_TABSTOP);
}

void TRadioButton::SetCaption(std::string_view caption) {
    ::SetWindowTextW(WindowOf(*this), Wide(caption).c_str());
}

bool TRadioButton::Checked() const {
    return ::SendMessageW(WindowOf(*this), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TRadioButton::SetChecked(bool checked) {
    if (checked && Parent() != nullptr) {
        for (TControl* sibling : Parent()->Controls()) {
            if (sibling != this && dynamic_cast<TRadioButton*>(sibling) != nullptr) {
                ::SendMessageW(WindowOf(*sibling), BM_SETCHECK, BST_UNCHECKED, 0);
            }
        }
    }
    ::SendMessageW(WindowOf(*this), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace tovalune
