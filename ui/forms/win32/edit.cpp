#include "ui/forms/edit.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <commctrl.h>

#include "core/text/core_messages.h"
#include "ui/forms/win32/drop_target.h"
#include "ui/forms/win32/native.h"

namespace tovalune {

// The field keeps its own undo (Ctrl+Z) and takes dropped text where it falls.
TEdit::TEdit(TControl* parent, const char* name)
    : TControl(parent, name, std::make_unique<TNative>()), place_(name) {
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
