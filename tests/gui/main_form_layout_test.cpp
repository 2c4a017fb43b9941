// The window as it opens: its controls, their places and defaults, the font, resizing.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest/QTest>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>

#include "gui_test_support.h"

namespace tovalune {
namespace {

using LayoutTest = FormFixture;

template <class T>
bool IsA(const TComponent* o) {
    // The cast also accepts a class derived from T and gives false for a null pointer. Each
    // instantiation has the signature of the isKind field below, so the table can store it as a
    // plain function.
    return dynamic_cast<const T*>(o) != nullptr;
}

// The components under owner, and theirs, depth first.
void CollectNames(const TComponent& owner, std::set<std::string>& names) {
    // The owner's own name is left out. The names go into a set, so the visiting order does not
    // affect the result, and two components of the same name count once.
    for (const TComponent* component : owner.Components()) {
        names.insert(component->Name());
        CollectNames(*component, names);
    }
}

TEST_F(LayoutTest, WindowHasItsCaptionClientSizeColourAndJapaneseFont) {
    EXPECT_EQ(Widget(form_.get())->windowTitle(), U("Tovalune ver1.00"));
    EXPECT_EQ(Widget(form_.get())->size(), QSize(514, 268));
    EXPECT_TRUE(Widget(form_.get())->isWindow());
    // The background is compared with the palette's own button colour instead of a fixed value, so
    // the check holds under whatever colour scheme the tests run with.
    EXPECT_EQ(Widget(form_.get())->palette().color(QPalette::Window),
              Widget(form_.get())->palette().color(QPalette::Button));
    EXPECT_TRUE(Widget(form_.get())->autoFillBackground());

    // Qt tries the families in this order, so the order is part of what is checked. The first name
    // is written in full-width letters and is a different string from the second.
    const QStringList families = {U("ＭＳ Ｐゴシック"), U("MS PGothic"), U("IPAPGothic")};
    // The list samples the window, the editor and controls at both nesting levels: RadioButton3
    // sits on Panel1, which sits on Panel2. A font that failed to reach nested controls would show
    // up here.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Widget(form_.get()), Widget(form_->Memo1), Widget(form_->Button1),
             Widget(form_->Button2), Widget(form_->Button3), Widget(form_->RadioButton1),
             Widget(form_->RadioButton3), Widget(form_->ComboBox1), Widget(form_->Label1),
             Widget(form_->Label3), Widget(form_->Edit1), Widget(form_->Edit2)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->font().families(), families);
        // QFont gives -1 here when its size was set in points, so this also requires a size in
        // pixels, which does not change with the screen's resolution.
        EXPECT_EQ(w->font().pixelSize(), 12);
        // Without a Japanese font the kana would be drawn as boxes.
        const QString resolved = QFontInfo(w->font()).family();
        // families() only repeats what was asked for, while QFontInfo tells which font was really
        // matched. The test therefore needs one of these two fonts installed on the machine.
        EXPECT_TRUE(resolved == "IPAPGothic" || resolved == "MS PGothic") << resolved.toStdString();
    }
}

// One table drives all checks. Each row is compared with the component side (name, class, parent)
// and with the Qt widget behind it (object name, parent, geometry, text, tooltip), so a mismatch
// between the two sides fails as well.
TEST_F(LayoutTest, ControlsHaveTheirKindParentBoundsCaptionAndHint) {
    struct Case {
        // Holds the row's source line, which SCOPED_TRACE prints so that a failure can be traced
        // to its row.
        int line;
        TControl* control;
        const char* name;
        std::function<bool(const TComponent*)> isKind;
        TControl* parent;
        // Relative to the parent, not to the window. RadioButton4 at x 48 on Panel1, itself at x
        // 384, therefore appears at x 432 on Panel2.
        QRect bounds;
        const char* caption;
        const char* hint;
    };
    TForm1& f = *form_;
    // The two top-level rows fill the client area exactly: Panel2 takes the first 57 pixels and
    // Memo1 the other 211, together 268.
    const Case cases[] = {
        {__LINE__, f.Panel2, "Panel2", IsA<TPanel>, &f, {0, 0, 514, 57}, "", ""},
        {__LINE__, f.Memo1, "Memo1", IsA<TMemo>, &f, {0, 57, 514, 211}, "", ""},
        {__LINE__,
         f.Button1,
         "Button1",
         IsA<TButton>,
         f.Panel2,
         {8, 8, 75, 25},
         "リストを開く",
         "録音ファイルリストを開く"},
        {__LINE__, f.Label3, "Label3", IsA<TLabel>, f.Panel2, {88, 16, 20, 12}, "→", ""},
        {__LINE__,
         f.Button2,
         "Button2",
         IsA<TButton>,
         f.Panel2,
         {104, 8, 57, 25},
         "半角削除",
         "半角タブ削除、空白→改行"},
        {__LINE__, f.Label4, "Label4", IsA<TLabel>, f.Panel2, {168, 16, 12, 12}, "→", ""},
        {__LINE__,
         f.Button3,
         "Button3",
         IsA<TButton>,
         f.Panel2,
         {184, 8, 65, 25},
         "ust作成",
         "ustファイルを作成"},
        {__LINE__,
         f.RadioButton1,
         "RadioButton1",
         IsA<TRadioButton>,
         f.Panel2,
         {272, 8, 57, 17},
         "単独",
         ""},
        {__LINE__,
         f.RadioButton2,
         "RadioButton2",
         IsA<TRadioButton>,
         f.Panel2,
         {320, 8, 49, 17},
         "連続",
         ""},
        {__LINE__, f.Panel1, "Panel1", IsA<TPanel>, f.Panel2, {384, 8, 105, 17}, "", ""},
        {__LINE__,
         f.RadioButton3,
         "RadioButton3",
         IsA<TRadioButton>,
         f.Panel1,
         {0, 0, 57, 17},
         "-付き",
         ""},
        {__LINE__,
         f.RadioButton4,
         "RadioButton4",
         IsA<TRadioButton>,
         f.Panel1,
         {48, 0, 49, 17},
         "-無し",
         ""},
        {__LINE__, f.ComboBox1, "ComboBox1", IsA<TComboBox>, f.Panel2, {272, 32, 49, 20}, "C4", ""},
        {__LINE__, f.Label1, "Label1", IsA<TLabel>, f.Panel2, {344, 40, 45, 12}, "prefix 前", ""},
        {__LINE__, f.Edit1, "Edit1", IsA<TEdit>, f.Panel2, {392, 32, 33, 20}, "", ""},
        {__LINE__, f.Label2, "Label2", IsA<TLabel>, f.Panel2, {432, 40, 12, 12}, "後", ""},
        {__LINE__, f.Edit2, "Edit2", IsA<TEdit>, f.Panel2, {448, 32, 33, 20}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QWidget* w = Widget(c.control);
        // Fatal, because the checks below dereference w.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(c.control->Name(), c.name);
        EXPECT_EQ(w->objectName(), c.name);
        EXPECT_TRUE(c.isKind(c.control));
        EXPECT_EQ(c.control->Parent(), c.parent);
        EXPECT_EQ(w->parent(), Widget(c.parent));
        EXPECT_EQ(w->geometry(), c.bounds);
        // Qt reports a widget as visible only when its ancestors are shown too, so this needs the
        // fixture to have the window on screen.
        EXPECT_TRUE(w->isVisible());
        // Qt has no common text accessor for these classes, so each cast is tried and the matching
        // one fills the caption. A widget that matches none keeps the empty string, which is what
        // the panel rows expect.
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
        if (auto* l = qobject_cast<QLabel*>(w)) caption = l->text();
        if (auto* e = qobject_cast<QLineEdit*>(w)) caption = e->text();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w)) caption = m->toPlainText();
        if (auto* cb = qobject_cast<QComboBox*>(w)) caption = cb->currentText();
        EXPECT_EQ(caption, U(c.caption));
        EXPECT_EQ(w->toolTip(), U(c.hint));
    }

    // Exactly these and the two dialogs are the window's controls.
    std::set<std::string> names;
    // Walks the real component tree, so a control added to the window without a row in the table
    // fails the comparison below.
    CollectNames(*form_, names);
    std::set<std::string> expected = {"OD", "SD"};
    for (const Case& c : cases) expected.insert(c.name);
    EXPECT_EQ(names, expected);
    // 17 rows and 2 dialogs. The comparison above would still pass if a control and its row were
    // removed together; the fixed count would not.
    EXPECT_EQ(names.size(), 19u);
    EXPECT_EQ(form_->OD->Name(), "OD");
    EXPECT_EQ(form_->SD->Name(), "SD");
    EXPECT_EQ(form_->OD->Owner(), form_.get());
    EXPECT_EQ(form_->SD->Owner(), form_.get());
}

TEST_F(LayoutTest, ControlsStartWithTheirDefaults) {
    TForm1& f = *form_;
    // The four buttons make two independent pairs, 1 with 2 and 3 with 4, and each pair starts
    // with exactly one checked.
    EXPECT_FALSE(Widget(f.RadioButton1)->isChecked());
    EXPECT_TRUE(Widget(f.RadioButton2)->isChecked());
    EXPECT_TRUE(Widget(f.RadioButton3)->isChecked());
    EXPECT_FALSE(Widget(f.RadioButton4)->isChecked());
    // An untouched editor has no lines at all, as opposed to one empty line.
    EXPECT_EQ(f.Memo1->Lines().Count(), 0u);
    EXPECT_FALSE(Widget(f.Memo1)->isReadOnly());
    // With wrapping off, long lines run past the right edge. Both scroll bars are shown even while
    // the editor is empty, so the text area does not change size as text arrives.
    EXPECT_EQ(Widget(f.Memo1)->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(Widget(f.Memo1)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Widget(f.Memo1)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(Widget(f.Memo1)->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(Widget(f.Memo1)->verticalScrollBar()->isVisible());
    EXPECT_EQ(Widget(f.Panel2)->frameShape(), QFrame::Panel);
    EXPECT_EQ(Widget(f.Panel2)->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(Widget(f.Panel2)->lineWidth(), 1);
    EXPECT_EQ(Widget(f.Panel1)->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(f.Edit1->Text(), "");
    EXPECT_EQ(f.Edit2->Text(), "");
    EXPECT_FALSE(Widget(f.ComboBox1)->isEditable());

    const char* const kNotes[] = {
        "C6",  "B5",  "A#5", "A5",  "G#5", "G5",  "F#5", "F5",  "E5",  "D#5", "D5",  "C#5", "C5",
        "B4",  "A#4", "A4",  "G#4", "G4",  "F#4", "F4",  "E4",  "D#4", "D4",  "C#4", "C4",  "B3",
        "A#3", "A3",  "G#3", "G3",  "F#3", "F3",  "E3",  "D#3", "D3",  "C#3", "C3",  "B2",  "A#2",
        "A2",  "G#2", "G2",  "F#2", "F2",  "E2",  "D#2", "D2",  "C#2", "C2",  "B1",  "A#1", "A1",
        "G#1", "G1",  "F#1", "F1",  "E1",  "D#1", "D1",  "C#1", "C1"};
    // Five octaves of 12 semitones and the closing C1 make 61 entries, from high to low. The count
    // is fatal, so a list of the wrong length does not also fail name by name.
    ASSERT_EQ(Widget(f.ComboBox1)->count(), 61);
    for (int i = 0; i < 61; ++i) EXPECT_EQ(Widget(f.ComboBox1)->itemText(i), kNotes[i]) << i;
    // Each octave down adds 12 to the index: C6 is 0, C5 is 12 and C4 is 24. Code that selects a
    // note by index depends on this order.
    EXPECT_EQ(f.ComboBox1->ItemIndex(), 24);
    EXPECT_EQ(f.ComboBox1->Text(), "C4");
}

TEST_F(LayoutTest, TabGoesThroughTheControlsInTheirOrder) {
    TForm1& f = *form_;
    // Each radio group at its checked button (連続, -付き as the window starts).
    const std::vector<QWidget*> expected = {
        Widget(f.Memo1),        Widget(f.Button1),   Widget(f.Button3), Widget(f.RadioButton2),
        Widget(f.RadioButton3), Widget(f.ComboBox1), Widget(f.Edit1),   Widget(f.Edit2),
        Widget(f.Button2),      Widget(f.Memo1)};
    // Qt's focus chain is a ring through all widgets of the window, including ones Tab skips. The
    // walk keeps only visible tab stops and goes on until it has ten entries, the last being Memo1
    // again, which shows that the ring closes.
    std::vector<QWidget*> chain = {Widget(f.Memo1)};
    QWidget* w = Widget(f.Memo1);
    while (chain.size() < expected.size()) {
        w = w->nextInFocusChain();
        // RadioButton1 and RadioButton4 are visible but absent from the expected list, so an
        // unchecked radio button must not carry the TabFocus flag.
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->isVisible()) chain.push_back(w);
    }
    EXPECT_EQ(chain, expected);
    // Labels and panels are never tab stops.
    for (QWidget* stop :
         std::initializer_list<QWidget*>{Widget(f.Label1), Widget(f.Panel1), Widget(f.Panel2)}) {
        EXPECT_EQ(stop->focusPolicy() & Qt::TabFocus, 0);
    }

    // The Tab key leaves the editor instead of typing a tab.
    Widget(form_.get())->activateWindow();
    // Keyboard focus belongs to the active window, so the focus and key checks below mean nothing
    // until activation has happened.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(form_.get())));
    Widget(f.Memo1)->setFocus();
    QTest::keyClick(Widget(f.Memo1), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Widget(f.Button1));
    EXPECT_EQ(Widget(f.Memo1)->toPlainText(), "");
}

TEST_F(LayoutTest, RadioButtonsFormOneGroupPerParent) {
    TForm1& f = *form_;
    // The point is 5 pixels in from the left and about halfway down the 17 pixel height, on the
    // button's round mark.
    QTest::mouseClick(Widget(f.RadioButton1), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(Widget(f.RadioButton1)->isChecked());
    EXPECT_FALSE(Widget(f.RadioButton2)->isChecked());
    // RadioButton3 belongs to the group on Panel1, so a click in the Panel2 group must leave it
    // checked.
    EXPECT_TRUE(Widget(f.RadioButton3)->isChecked());
    QTest::mouseClick(Widget(f.RadioButton4), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_FALSE(Widget(f.RadioButton3)->isChecked());
    EXPECT_TRUE(Widget(f.RadioButton4)->isChecked());
    EXPECT_TRUE(Widget(f.RadioButton1)->isChecked());
    QTest::mouseClick(Widget(f.RadioButton2), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_FALSE(Widget(f.RadioButton1)->isChecked());
    EXPECT_TRUE(Widget(f.RadioButton4)->isChecked());
}

TEST_F(LayoutTest, ResizingKeepsThePanelHeightAndGivesTheEditorTheRest) {
    struct Case {
        int line;
        QSize size;
    };
    // The same window goes through the sizes in turn: larger, smaller, then back to its opening
    // size. The last step shows that earlier resizing leaves no lasting shift.
    const Case cases[] = {{__LINE__, {800, 600}}, {__LINE__, {500, 140}}, {__LINE__, {514, 268}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Widget(form_.get())->resize(c.size);
        // Qt would enlarge a size below the window's minimum. Stopping here keeps the geometry
        // checks from running on another size, and it also requires 500 by 140 to be allowed.
        ASSERT_EQ(Widget(form_.get())->size(), c.size);
        EXPECT_EQ(Widget(form_->Panel2)->geometry(), QRect(0, 0, c.size.width(), 57));
        // At 800 by 600 the editor gets 600 - 57 = 543 pixels of height, and at 500 by 140 it gets
        // 83.
        EXPECT_EQ(Widget(form_->Memo1)->geometry(),
                  QRect(0, 57, c.size.width(), c.size.height() - 57));
        // The controls on the panel keep their places.
        EXPECT_EQ(Widget(form_->Button3)->geometry(), QRect(184, 8, 65, 25));
    }
}

TEST_F(LayoutTest, SmallestWindowShowsTheWholePanelAndThreeEditorLines) {
    // No window can be this small here, so Qt stops at the minimum size, which the rest of the
    // test examines.
    Widget(form_.get())->resize(1, 1);
    // Without these two checks a window that could not shrink at all would also pass the
    // comparison with its minimum size.
    ASSERT_LT(Widget(form_.get())->width(), 514);
    ASSERT_LT(Widget(form_.get())->height(), 268);
    EXPECT_EQ(Widget(form_.get())->size(), Widget(form_.get())->minimumSize());
    // The search is recursive, so it also finds the radio buttons on Panel1. mapTo brings every
    // position into Panel2's coordinates before the comparison.
    for (QWidget* w : Widget(form_->Panel2)->findChildren<QWidget*>()) {
        SCOPED_TRACE(w->objectName().toStdString());
        const QRect onPanel(w->mapTo(Widget(form_->Panel2), QPoint(0, 0)), w->size());
        // contentsRect leaves out the panel's frame, so a control that touches the sunken border
        // fails too.
        EXPECT_TRUE(Widget(form_->Panel2)->contentsRect().contains(onPanel));
    }
    // Three whole lines fit above the horizontal scroll bar.
    Widget(form_->Memo1)->setPlainText("1\n2\n3\n4\n5");
    // The viewport is the text area without the scroll bars, and cursorRect uses the same
    // coordinates, so the two rectangles can be compared directly.
    const QRect viewport = Widget(form_->Memo1)->viewport()->rect();
    // Blocks are numbered from 0, so block 2 is the third line.
    const QRect third =
        Widget(form_->Memo1)
            ->cursorRect(QTextCursor(Widget(form_->Memo1)->document()->findBlockByNumber(2)));
    EXPECT_TRUE(viewport.contains(third)) << third.bottom() << " below " << viewport.bottom();
    EXPECT_GE(viewport.height(), 3 * Widget(form_->Memo1)->fontMetrics().lineSpacing());
}

}  // namespace
}  // namespace tovalune
