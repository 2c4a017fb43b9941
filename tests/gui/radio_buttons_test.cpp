// The radio buttons as a user meets them: a click on a circle or a caption checks that button,
// though the bounds of each group's buttons overlap, and the keyboard reaches each group at one
// tab stop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include "gui_test_support.h"
#include "tests/window/radio_clicks.h"

namespace tovalune {
namespace {

using RadioButtonsTest = FormFixture;

TEST_F(RadioButtonsTest, AClickOnACircleOrACaptionChecksThatButton) {
    QWidget* window = Widget(form_.get());
    for (const test::RadioClick& c : test::RadioClicks()) {
        SCOPED_TRACE(c.line);
        QRadioButton* radio = Widget(form_.get()->*c.radio);
        Widget(form_.get()->*c.other)->setChecked(true);
        ASSERT_FALSE(radio->isChecked());
        const QWidget* hit = ClickAt(window, radio->mapTo(window, AimedAt(radio, c.aim)));
        EXPECT_EQ(hit, radio) << (hit != nullptr ? hit->objectName().toStdString() : "nothing");
        EXPECT_TRUE(radio->isChecked());
        EXPECT_FALSE(Widget(form_.get()->*c.other)->isChecked());
    }
}

TEST_F(RadioButtonsTest, EachGroupIsOneTabStopAndTheArrowsMoveAndCheckInIt) {
    Widget(form_.get())->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(form_.get())));
    TForm1& f = *form_;
    struct Step {
        int line;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* focus;                 // afterwards
        std::vector<QWidget*> checked;  // afterwards, of the four
    };
    QWidget* single = Widget(f.RadioButton1);
    QWidget* continuous = Widget(f.RadioButton2);
    QWidget* dash = Widget(f.RadioButton3);
    QWidget* noDash = Widget(f.RadioButton4);
    // From ust作成, with 連続 and -付き checked as the window starts.
    const Step steps[] = {
        {__LINE__, Qt::Key_Tab, {}, continuous, {continuous, dash}},
        {__LINE__, Qt::Key_Tab, {}, dash, {continuous, dash}},
        {__LINE__, Qt::Key_Tab, {}, Widget(f.ComboBox1), {continuous, dash}},
        {__LINE__, Qt::Key_Tab, Qt::ShiftModifier, dash, {continuous, dash}},
        {__LINE__, Qt::Key_Right, {}, noDash, {continuous, noDash}},
        {__LINE__, Qt::Key_Space, {}, noDash, {continuous, noDash}},
        {__LINE__, Qt::Key_Left, {}, dash, {continuous, dash}},
        {__LINE__, Qt::Key_Right, {}, noDash, {continuous, noDash}},
        {__LINE__, Qt::Key_Tab, Qt::ShiftModifier, continuous, {continuous, noDash}},
        {__LINE__, Qt::Key_Left, {}, single, {single, noDash}},
        {__LINE__, Qt::Key_Tab, Qt::ShiftModifier, Widget(f.Button3), {single, noDash}},
        // The group is reached at its checked button now, from either side.
        {__LINE__, Qt::Key_Tab, {}, single, {single, noDash}},
        {__LINE__, Qt::Key_Tab, {}, noDash, {single, noDash}},
    };
    Widget(f.Button3)->setFocus();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        QTest::keyClick(QApplication::focusWidget(), s.key, s.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), s.focus)
            << QApplication::focusWidget()->objectName().toStdString();
        std::vector<QWidget*> checked;
        for (QWidget* radio : {single, continuous, dash, noDash}) {
            if (static_cast<QRadioButton*>(radio)->isChecked()) checked.push_back(radio);
        }
        EXPECT_EQ(checked, s.checked);
    }
}

}  // namespace
}  // namespace tovalune
