// The window under a real X server, driven by real X input (XTEST through xdotool): the
// window-wide undo and redo keys, the hint of a button under the resting mouse, and clicks on the
// radio buttons' circles and captions.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QToolTip>
#include <QtTest/QTest>

#include "gui_test_support.h"

namespace tovalune {
namespace {

constexpr int kWaitMs = 5000;

// Runs xdotool with the arguments; the X server gets the input as if from a real device.
void XdoTool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start("xdotool", arguments);
    ASSERT_TRUE(xdotool.waitForFinished(kWaitMs)) << arguments.join(' ').toStdString();
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

void MoveMouseTo(QWidget* w) {
    const QPoint at = w->mapToGlobal(w->rect().center());
    XdoTool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
}

class X11InputTest : public FormFixture {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") {
            GTEST_SKIP() << "needs the X11 platform, not "
                         << qPrintable(QGuiApplication::platformName());
        }
        FormFixture::SetUp();
        if (HasFatalFailure()) return;
        Widget(form_.get())->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(form_.get()), kWaitMs));
    }
};

TEST_F(X11InputTest, CtrlZOnTheCleanButtonUndoesTheCleanAndCtrlYRedoesIt) {
    const QString typed = QString::fromUtf8("あ い\nう");
    Widget(form_->Memo1)->setPlainText(typed);
    MoveMouseTo(Widget(form_->Button2));
    XdoTool({"click", "1"});
    const QString cleaned = QString::fromUtf8("あ\nい\nう\n");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Widget(form_->Memo1)->toPlainText() == cleaned; }, kWaitMs));
    ASSERT_EQ(QApplication::focusWidget(), Widget(form_->Button2));

    XdoTool({"key", "ctrl+z"});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Widget(form_->Memo1)->toPlainText() == typed; }, kWaitMs))
        << Widget(form_->Memo1)->toPlainText().toStdString();
    XdoTool({"key", "ctrl+y"});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Widget(form_->Memo1)->toPlainText() == cleaned; }, kWaitMs))
        << Widget(form_->Memo1)->toPlainText().toStdString();
    XdoTool({"key", "ctrl+z", "ctrl+shift+z"});
    QTest::qWait(200);
    EXPECT_EQ(Widget(form_->Memo1)->toPlainText(), cleaned);
    EXPECT_EQ(QApplication::focusWidget(), Widget(form_->Button2));
}

TEST_F(X11InputTest, ButtonShowsItsHintWhereTheMouseRests) {
    MoveMouseTo(Widget(form_->Button1));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, kWaitMs));
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("録音ファイルリストを開く"));
}

// The X server and Qt decide which widget a real click on a circle or caption reaches.
TEST_F(X11InputTest, ARealClickOnACircleOrACaptionChecksThatButton) {
    for (const test::RadioClick& c : test::RadioClicks()) {
        SCOPED_TRACE(c.line);
        QRadioButton* radio = Widget(form_.get()->*c.radio);
        Widget(form_.get()->*c.other)->setChecked(true);
        ASSERT_FALSE(radio->isChecked());
        const QPoint at = radio->mapToGlobal(AimedAt(radio, c.aim));
        XdoTool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
        XdoTool({"click", "1"});
        EXPECT_TRUE(QTest::qWaitFor([radio] { return radio->isChecked(); }, kWaitMs));
    }
}

}  // namespace
}  // namespace tovalune
