#include "ui/forms/panel.h"

#include "ui/forms/application.h"
#include "ui/forms/win32/container_window.h"
#include "ui/forms/win32/native.h"

namespace tovalune {

TPanel::TPanel(TControl* parent, const char* name)
    : TControl(parent, name, std::make_unique<ContainerNative>(this)) {
    Native().hwnd = CreateControlWindow(this, parent, kPanelClass, 0, WS_EX_CONTROLPARENT);
    SetBevelOuter(TBevel::bvNone);
}

void TPanel::SetBevelOuter(TBevel bevel) {
    bevel_ = bevel;
    static_cast<ContainerNative&>(Native()).lowered = bevel == TBevel::bvLowered;
    ::InvalidateRect(WindowOf(*this), nullptr, TRUE);
}

}  // namespace tovalune
