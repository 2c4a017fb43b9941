#include "ui/forms/edit.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <commctrl.h>

#include "core/text/core_messages.h"
#include "ui/forms/win32/drop_target.h"
#include "ui/forms/win32/native.h"

namespace tovalune {
namespace {

struct EditNative : TNative {
    bool TakesDroppedText() const override { return true; }
    // Put where it falls, as the mouse shows it, and undone alone by the field's one-step undo.
    // Line breaks are kept, as the Qt window's fields keep them: making a UST refuses them naming
    // the field, where text cut at the first break would be lost unseen.
    void InsertDroppedText(POINT at, const std::wstring& text) override {
        ::ScreenToClient(hwnd, &at);
        const auto found = ::SendMessageW(hwnd, EM_CHARFROMPOS, 0, MAKELPARAM(at.x, at.y));
        const WPARAM index = LOWORD(found);
        ::SendMessageW(hwnd, EM_EMPTYUNDOBUFFER, 0, 0);
        ::SendMessageW(hwnd, EM_SETSEL, index, static_cast<LPARAM>(index));
        ::SendMessageW(hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        ::SetFocus(hwnd);
    }
};

}  // namespace

// The field keeps its own undo (Ctrl+Z) and takes dropped text where it falls.
TEdit::TEdit(TControl* parent, const char* name)
    : TControl(parent, name, std::make_unique<EditNative>()), place_(name) {
    Native().hwnd =
        CreateControlWindow(this, parent, WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
    RegisterDropTarget(*this);
}

SjisString TEdit::Text() const {
    return SjisFromWide(WindowText(WindowOf(*this)), FieldPlace(place_));
}

void TEdit::SetText(std::string_view bytes) {
    ::SetWindowTextW(WindowOf(*this), WideFromSjis(bytes).c_str());
}

}  // namespace tovalune
