#include "ui/forms/message_dlg.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/forms/qt/sjis_text.h"

namespace tovalune {

TModalResult ConfirmYesNo(std::string_view message) {
    const QMessageBox::StandardButton answer =
        QMessageBox::question(QApplication::activeWindow(), FromUtf8("確認"), FromUtf8(message),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return answer == QMessageBox::Yes ? TModalResult::mrYes : TModalResult::mrNo;
}

}  // namespace tovalune
