// What the make command does with a save target that is not a plain writable file: a read-only
// file is refused before any question and kept, a dangling link is written through without asking.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "gui_test_support.h"

namespace tovalune {
namespace {

using SaveTargetTest = FormFixture;

TEST_F(SaveTargetTest, ReadOnlyFileGivesTheCreateErrorAndStaysAsItWas) {
    form_->Memo1->SetLines({Sjis("あ")});
    WriteBytes(Path("old.ust"), "old\r\n");
    ASSERT_EQ(::chmod(NativePath("old.ust").c_str(), 0444), 0);
    ModalDriver::Box error;
    modals_->WhenFileDialogChoose(Path("old.ust"));
    modals_->WhenMessageBox(error, QMessageBox::Ok);  // at once: no question comes first
    Click(form_->Button3);
    EXPECT_TRUE(modals_->AllAnswered());
    EXPECT_EQ(error.text, QString::fromUtf8("ファイル ") + Path("old.ust") +
                              QString::fromUtf8(" を作成できません\n読み取り専用のファイルです"));
    EXPECT_EQ(ReadBytes(Path("old.ust")), "old\r\n");
    EXPECT_EQ(folder_.entryList(QDir::Files | QDir::Hidden).size(), 3);  // and the templates
}

TEST_F(SaveTargetTest, DanglingLinkIsWrittenThroughWithoutAQuestion) {
    form_->Memo1->SetLines({Sjis("あ")});
    ASSERT_EQ(::symlink("new.ust", NativePath("link.ust").c_str()), 0);
    modals_->WhenFileDialogChoose(Path("link.ust"));
    Click(form_->Button3);
    EXPECT_TRUE(modals_->AllAnswered());  // no overwrite question came
    EXPECT_TRUE(QFileInfo(Path("link.ust")).isSymLink());
    EXPECT_NE(ReadBytes(Path("new.ust")).find("[#TRACKEND]"), std::string::npos);
}

}  // namespace
}  // namespace tovalune
