#include "ui/forms/message_dlg.h"

#include "ui/forms/win32/form_native.h"

namespace tovalune {

TModalResult ConfirmYesNo(const TControl& owner, std::string_view message) {
    const int answer =
        ::MessageBoxW(WindowOf(FormOf(owner)), Wide(message).c_str(), Wide(kConfirmCaption).c_str(),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    return answer == IDYES ? TModalResult::mrYes : TModalResult::mrNo;
}

void ShowWarning(const TControl& owner, std::string_view message) {
    ShowBoxOverForm(owner, [text = Wide(message)](HWND form) {
        ::MessageBoxW(form, text.c_str(), Wide(kWarningCaption).c_str(), MB_OK | MB_ICONWARNING);
    });
}

}  // namespace tovalune
