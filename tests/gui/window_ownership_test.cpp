// Every box and dialog the window shows belongs to it: its parent is the main window, which the
// window system is told owns it, so that it stays over the window, centred on it, with no taskbar
// entry of its own.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QWindow>
#include <vector>

#include "gui_test_support.h"

namespace tovalune {
namespace {

using WindowOwnershipTest = FormFixture;

TEST_F(WindowOwnershipTest, EveryBoxAndDialogIsOwnedByTheMainWindow) {
    QWidget* window = Widget(form_.get());
    const QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    struct Seen {
        const char* what;
        const QWidget* parent = nullptr;
        const QWindow* transientParent = nullptr;
    };
    std::vector<Seen> seen;
    // The next file dialog is recorded as what, then path is chosen in it.
    const auto recordAndChoose = [&](const char* what, const QString& path) {
        modals_->WhenFileDialog([&seen, what, path](QFileDialog* dialog) {
            seen.push_back(
                {what, dialog->parentWidget(), dialog->windowHandle()->transientParent()});
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    };
    // The open dialog, and the error box of a list that cannot be read.
    ModalDriver::Box openError;
    recordAndChoose("open dialog", Path("none.txt"));
    modals_->WhenMessageBox(openError, QMessageBox::Ok);
    Click(Widget(form_->Button1));
    // The save dialog, and the question before a file is replaced.
    WriteBytes(Path("old.ust"), "old\r\n");
    form_->Memo1->SetLines({Sjis("あ")});
    ModalDriver::Box question;
    recordAndChoose("save dialog", Path("old.ust"));
    modals_->WhenMessageBox(question, QMessageBox::No);
    Click(Widget(form_->Button3));
    EXPECT_TRUE(modals_->AllAnswered());
    ASSERT_TRUE(openError.shown && question.shown);
    EXPECT_EQ(question.title, U("確認"));
    seen.push_back({"error box", openError.parent, openError.transientParent});
    seen.push_back({"question", question.parent, question.transientParent});
    ASSERT_EQ(seen.size(), 4u);
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.parent, window);
        EXPECT_EQ(s.transientParent, handle);
    }
}

}  // namespace
}  // namespace tovalune
