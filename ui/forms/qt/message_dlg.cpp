/*
 * Asks questions and shows warnings in modal boxes over the owner's top-level window; a question
 * blocks for its answer, while a warning may be put off.
 */
#include "ui/forms/message_dlg.h"

#include <QMessageBox>

#include "ui/forms/control.h"
#include "ui/forms/qt/native.h"
#include "ui/forms/qt/screen_watch.h"
#include "ui/forms/qt/sjis_text.h"

namespace tovalune {

TModalResult ConfirmYesNo(const TControl& owner, std::string_view message) {
    const QMessageBox::StandardButton answer = QMessageBox::question(
        WidgetOf(owner)->window(), FromUtf8(kConfirmCaption), FromUtf8(message),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // Closing the box or pressing Esc counts as No.
    return answer == QMessageBox::Yes ? TModalResult::mrYes : TModalResult::mrNo;
}

void ShowWarning(const TControl& owner, std::string_view message) {
    QWidget* window = WidgetOf(owner)->window();
    // The text is converted now, since the view behind message may be gone when the box appears.
    WhenOnScreen(window, [window, text = FromUtf8(message)] {
        QMessageBox::warning(window, FromUtf8(kWarningCaption), text);
    });
}

}  // namespace tovalune
