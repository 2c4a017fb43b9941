// Start-up with the templates, and opening a recording list into the editor.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>

#include "gui_test_support.h"

namespace tovalune {
namespace {

using StartupTest = FolderFixture;

TEST_F(StartupTest, TemplatesAreReadFromTheCurrentFolder) {
    ModalDriver modals;
    TForm1 form;
    ASSERT_TRUE(form.HeaderList && form.BodyList && form.WorkList);
    LineList header;
    header.LoadFromFile(TestDataPath(kHeaderTemplateName).toStdString());
    LineList body;
    body.LoadFromFile(TestDataPath(kBodyTemplateName).toStdString());
    EXPECT_EQ(*form.HeaderList, header);
    EXPECT_EQ(*form.BodyList, body);
    EXPECT_TRUE(form.WorkList->Empty());
    // The vowel table is filled: its first kana is ぁ.
    EXPECT_EQ(form.BoinTable[0].kana, "\x82\x9F");
    EXPECT_EQ(form.BoinTable[0].vowel, "a");
}

TEST_F(StartupTest, MissingTemplateIsReportedAndTheWindowOpensAllTheSame) {
    struct Case {
        int line;
        std::string_view missing;
        const char* message;
        bool bodyCreated;
    };
    const Case cases[] = {
        {__LINE__, kHeaderTemplateName,
         "ファイル temp_header.txt は開けません\nファイルがありません", false},
        {__LINE__, kBodyTemplateName, "ファイル temp_body.txt は開けません\nファイルがありません",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(QFile::rename(Path(U(c.missing)), Path("moved.txt")));
        ModalDriver modals;
        ModalDriver::Box box;
        modals.WhenMessageBox(box, QMessageBox::Ok);
        TForm1 form;
        form.show();
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(box.text, U(c.message));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.title, "Tovalune");
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.BodyList != nullptr, c.bodyCreated);
        if (form.BodyList) {
            EXPECT_TRUE(form.BodyList->Empty());
        }
        EXPECT_NE(form.WorkList, nullptr);
        ASSERT_TRUE(QFile::rename(Path("moved.txt"), Path(U(c.missing))));
    }
}

class OpenListTest : public FormFixture {
  protected:
    // あかさ; あ～ (0x8160); い and an unassigned pair; a half-width line; an empty line;
    // a pair Windows re-encodes elsewhere; a lone lead byte. Mixed line breaks.
    static constexpr std::string_view kList =
        "\x82\xA0\x82\xA9\x82\xB3\r\n"
        "\x82\xA0\x81\x60\r\n"
        "\x82\xA2\x85\x40\n"
        "ka \xB6\r"
        "\r\n"
        "\xED\x40\r\n"
        "\x82";
};

TEST_F(OpenListTest, ChosenFileLoadsItsExactLines) {
    WriteBytes(Path("list.txt"), kList);
    modals_->WhenFileDialogChoose(Path("list.txt"));
    Click(form_->Button1);
    EXPECT_TRUE(modals_->AllAnswered());
    EXPECT_EQ(form_->Memo1->Lines(),
              (LineList{"\x82\xA0\x82\xA9\x82\xB3", "\x82\xA0\x81\x60", "\x82\xA2\x85\x40",
                        "ka \xB6", "", "\xED\x40", "\x82"}));
    EXPECT_EQ(form_->Memo1->toPlainText().section('\n', 0, 1), U("あかさ\nあ～"));
    EXPECT_EQ(form_->OD->FileName(), NativePath("list.txt"));
}

TEST_F(OpenListTest, DialogOffersTheListFiltersInJapanese) {
    QStringList filters;
    QString openLabel;
    QFileDialog::FileMode mode{};
    QString directory;
    modals_->WhenFileDialog([&](QFileDialog* fd) {
        filters = fd->nameFilters();
        mode = fd->fileMode();
        directory = fd->directory().path();
        openLabel =
            fd->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open)->text();
        fd->reject();
    });
    Click(form_->Button1);
    EXPECT_EQ(filters, ToQtNameFilters("テキストファイル(*.txt)|*.txt|全ての形式(*.*)|*.*"));
    // Any name may be given; a file that cannot be read is reported by the command.
    EXPECT_EQ(mode, QFileDialog::AnyFile);
    EXPECT_EQ(directory, folder_.path());
    EXPECT_TRUE(openLabel.startsWith(U("開く"))) << openLabel.toStdString();
}

TEST_F(OpenListTest, CancelChangesNothing) {
    form_->Memo1->SetLines({"\x82\xA0"});
    modals_->WhenFileDialogCancel();
    Click(form_->Button1);
    EXPECT_TRUE(modals_->AllAnswered());
    EXPECT_EQ(form_->Memo1->Lines(), LineList{"\x82\xA0"});
}

TEST_F(OpenListTest, MissingFileIsReportedAndTheEditorKeepsItsText) {
    form_->Memo1->SetLines({"\x82\xA0", "\x82\xA2"});
    ModalDriver::Box box;
    modals_->WhenFileDialogChoose(Path("none.txt"));
    modals_->WhenMessageBox(box, QMessageBox::Ok);
    Click(form_->Button1);
    EXPECT_TRUE(modals_->AllAnswered());
    EXPECT_EQ(box.text,
              U("ファイル ") + Path("none.txt") + U(" は開けません\nファイルがありません"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(form_->Memo1->Lines(), (LineList{"\x82\xA0", "\x82\xA2"}));
}

}  // namespace
}  // namespace tovalune
