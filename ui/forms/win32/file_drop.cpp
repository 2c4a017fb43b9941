#include "ui/forms/file_drop.h"

// windows.h first: shellapi.h needs its types.
#include <windows.h>

#include <shellapi.h>

#include <utility>

#include "ui/forms/win32/drop_target.h"
#include "ui/forms/win32/form_native.h"

namespace tovalune {

// Files come as WM_DROPFILES to the form from any of its windows that has no OLE drop target of
// its own, and through OLE where one is registered (the text fields, the editor, the form).
void AcceptFileDrops(TControl* root, std::function<void(const std::string& path)> onDrop) {
    TControl& form = FormOf(*root);
    FormNativeOf(form).onFileDrop = std::move(onDrop);
    ::DragAcceptFiles(WindowOf(form), TRUE);
    RegisterDropTarget(form);
}

}  // namespace tovalune
