// A picture of the window with a kana list loaded, for the documentation and for the eye.

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>

#include "gui_test_support.h"

namespace tovalune {
namespace {

using ScreenshotTest = FormFixture;

TEST_F(ScreenshotTest, WindowWithAKanaListIsSavedAsPng) {
    modals_->WhenFileDialogChoose(TestDataPath("kana_list.txt"));
    Click(form_->Button1);
    ASSERT_TRUE(modals_->AllAnswered());
    ASSERT_EQ(form_->Memo1->Lines().Count(), 8u);
    Widget(form_->RadioButton1)->setChecked(true);
    Widget(form_->RadioButton4)->setChecked(true);
    form_->ComboBox1->SetItemIndex(15);  // A4
    Widget(form_->Edit1)->setText(QString::fromUtf8("強"));
    Widget(form_->Edit2)->setText("_R");

    // Every kana of the list has a glyph in the editor's font: no boxes in the picture.
    const QFontMetrics metrics(Widget(form_->Memo1)->font());
    for (QChar c : Widget(form_->Memo1)->toPlainText()) {
        if (c != u'\n') {
            EXPECT_TRUE(metrics.inFont(c)) << static_cast<int>(c.unicode());
        }
    }

    ASSERT_TRUE(QDir().mkpath(TOVALUNE_SCREENSHOT_DIR));
    const QString file = QDir(TOVALUNE_SCREENSHOT_DIR).filePath("window.png");
    ASSERT_TRUE(Widget(form_.get())->grab().save(file, "PNG"));
    const QImage saved(file);
    EXPECT_EQ(saved.size(), QSize(514, 268));

    // The smallest window the user can make, for the eye: every control of the panel whole.
    Widget(form_.get())->resize(1, 1);
    const QString smallest = QDir(TOVALUNE_SCREENSHOT_DIR).filePath("window-smallest.png");
    ASSERT_TRUE(Widget(form_.get())->grab().save(smallest, "PNG"));
    EXPECT_EQ(QImage(smallest).size(), Widget(form_.get())->minimumSize());
}

}  // namespace
}  // namespace tovalune
