// Ctrl+O and Ctrl+S on the Qt window: the open and make commands from wherever the focus is.

#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include "gui_test_support.h"

namespace tovalune {
namespace {

using WindowShortcutTest = FormFixture;

// A dialog closed may leave the window inactive, and its keys need it active.
void FocusOn(QWidget* focus) {
    focus->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(focus->window()));
    focus->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focus);
}

TEST_F(WindowShortcutTest, CtrlOOpensAndCtrlSMakesWhereverTheFocusIs) {
    WriteBytes(Path("list.txt"), Sjis("あ\r\n"));
    TForm1& f = *form_;
    for (QWidget* focus : std::initializer_list<QWidget*>{
             Widget(f.Memo1), Widget(f.Edit1), Widget(f.Edit2), Widget(f.Button2),
             Widget(f.RadioButton3), Widget(f.ComboBox1)}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        QFile::remove(Path("out.ust"));
        f.Memo1->SetLines({});
        ASSERT_NO_FATAL_FAILURE(FocusOn(focus));
        modals_->WhenFileDialogChoose(Path("list.txt"));
        QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);
        EXPECT_TRUE(modals_->AllAnswered());
        EXPECT_EQ(f.Memo1->Lines(), (LineList{Sjis("あ")}));
        ASSERT_NO_FATAL_FAILURE(FocusOn(focus));
        modals_->WhenFileDialogChoose(Path("out.ust"));
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(modals_->AllAnswered());
        EXPECT_NE(ReadBytes(Path("out.ust")).find("[#TRACKEND]"), std::string::npos);
    }
}

}  // namespace
}  // namespace tovalune
