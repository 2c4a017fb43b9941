// The Win32 window's radio buttons as a user meets them: a click on a circle or a caption checks
// that button, though the bounds of each group's buttons overlap, each circle is drawn by its own
// button alone, and the keyboard reaches each group at one tab stop.

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/test_files.h"
#include "tests/window/radio_clicks.h"
#include "tests/window_win32/win32_window.h"
#include "ui/forms/win32/window_access.h"

namespace tovalune::test {
namespace {

class Win32RadioTest : public ::testing::Test {
  protected:
    void SetUp() override { CopyTemplates(TestDataFolder(), folder_.Path()); }

    const TempFolder folder_;
    const CurrentFolder current_{folder_.Path()};
};

TEST_F(Win32RadioTest, AClickOnACircleOrACaptionChecksThatButtonAndOnlyItDrawsThere) {
    Win32Window window;
    TForm1& f = window.Form();
    for (const RadioClick& c : RadioClicks()) {
        SCOPED_TRACE(c.line);
        TRadioButton* radio = f.*c.radio;
        TRadioButton* other = f.*c.other;
        other->SetChecked(true);
        ASSERT_FALSE(radio->Checked());
        const POINT point = AimedAt(window.Of(radio), c.aim);
        // The other button's bounds may hold the point too; it must not draw there.
        POINT inOther = point;
        ::ScreenToClient(window.Of(other), &inOther);
        HDC dc = ::GetDC(window.Of(other));
        EXPECT_FALSE(::PtVisible(dc, inOther.x, inOther.y));
        ::ReleaseDC(window.Of(other), dc);
        POINT inRadio = point;
        ::ScreenToClient(window.Of(radio), &inRadio);
        dc = ::GetDC(window.Of(radio));
        EXPECT_TRUE(::PtVisible(dc, inRadio.x, inRadio.y));
        ::ReleaseDC(window.Of(radio), dc);

        EXPECT_EQ(ClickAt(window.Of(&f), point), window.Of(radio));
        EXPECT_TRUE(radio->Checked());
        EXPECT_FALSE(other->Checked());
    }
}

TEST_F(Win32RadioTest, EachGroupIsOneTabStopAndTheArrowsGoRoundItChecking) {
    Win32Window window;
    TForm1& f = window.Form();
    TRadioButton* single = f.RadioButton1;
    TRadioButton* continuous = f.RadioButton2;
    TRadioButton* dash = f.RadioButton3;
    TRadioButton* noDash = f.RadioButton4;
    struct Step {
        int line;
        UINT key;
        bool shift;
        TControl* focus;                       // afterwards
        std::vector<TRadioButton*> checked{};  // afterwards, of the four
    };
    // From ust作成, with 連続 and -付き checked as the window starts.
    const Step steps[] = {
        {__LINE__, VK_TAB, false, continuous, {continuous, dash}},
        {__LINE__, VK_TAB, false, dash, {continuous, dash}},
        {__LINE__, VK_TAB, false, f.ComboBox1, {continuous, dash}},
        {__LINE__, VK_TAB, true, dash, {continuous, dash}},
        {__LINE__, VK_RIGHT, false, noDash, {continuous, noDash}},
        {__LINE__, VK_SPACE, false, noDash, {continuous, noDash}},
        {__LINE__, VK_DOWN, false, dash, {continuous, dash}},  // round from the last
        {__LINE__, VK_UP, false, noDash, {continuous, noDash}},
        {__LINE__, VK_TAB, true, continuous, {continuous, noDash}},
        {__LINE__, VK_LEFT, false, single, {single, noDash}},
        {__LINE__, VK_TAB, true, f.Button3, {single, noDash}},
        // The group is reached at its checked button now, from either side.
        {__LINE__, VK_TAB, false, single, {single, noDash}},
        {__LINE__, VK_TAB, false, noDash, {single, noDash}},
    };
    ::SetFocus(window.Of(f.Button3));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        window.PressKey(s.key, false, s.shift);
        const TControl* focus = ControlOfWindow(::GetFocus());
        EXPECT_EQ(focus, s.focus) << (focus != nullptr ? focus->Name() : "none");
        std::vector<TRadioButton*> checked;
        for (TRadioButton* radio : {single, continuous, dash, noDash}) {
            if (radio->Checked()) checked.push_back(radio);
        }
        EXPECT_EQ(checked, s.checked);
    }
}

}  // namespace
}  // namespace tovalune::test
