#include "ui/forms/label.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <commctrl.h>

#include "ui/forms/win32/native.h"

namespace tovalune {

// The caption sits at the top left of its bounds on one line, drawn as written (no & shortcuts):
// a caption a little wider than its bounds is cut at the right, not wrapped out of sight.
TLabel::TLabel(TControl* parent, const char* name)
    : TControl(parent, name, std::make_unique<TNative>()) {
    Native().hwnd = CreateControlWindow(this, parent, WC_STATICW, SS_LEFTNOWORDWRAP | SS_NOPREFIX);
}

void TLabel::SetCaption(std::string_view caption) {
    ::SetWindowTextW(WindowOf(*this), Wide(caption).c_str());
}

}  // namespace tovalune
