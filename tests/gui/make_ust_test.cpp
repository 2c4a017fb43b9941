// The make command through the real save dialog: the file it writes and the failures it reports.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/files/line_list_file.h"
#include "core/reclist/boin_table.h"
#include "gui_test_support.h"
#include "ui/forms/qt/name_filters.h"
#include "ust/ust_builder.h"

namespace tovalune {
namespace {

// What the builder gives for the list and options with the test data's templates.
std::string UstWithTestTemplates(const LineList& list, const UstOptions& options) {
    TBoinTable table;
    FillBoinTable(table);
    LineList header;
    LoadLineListFromFile(header, TestDataPath(kHeaderTemplateName).toStdString());
    LineList body;
    LoadLineListFromFile(body, TestDataPath(kBodyTemplateName).toStdString());
    return BuildUst(list, options, header, body, table).Text();
}

class MakeUstTest : public FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        if (HasFatalFailure()) return;
        form_->Memo1->SetLines(list_);
    }

    std::string Expected(const UstOptions& options) const {
        return UstWithTestTemplates(list_, options);
    }

    // Makes into the file typed as name, answering an overwrite question with answer.
    ModalDriver::Box Make(const QString& name, QMessageBox::StandardButton answer) {
        ModalDriver::Box question;
        modals_->WhenFileDialogChoose(name);
        if (QFile::exists(name)) modals_->WhenMessageBox(question, answer);
        Click(form_->Button3);
        EXPECT_TRUE(modals_->AllAnswered());
        return question;
    }

    const LineList list_ = {Sjis("あかさ"), Sjis("きゃきゅ"), "", Sjis("がっこう")};
};

TEST_F(MakeUstTest, FileHoldsWhatTheBuilderGivesForTheOptionsSet) {
    struct Case {
        int line;
        const char* typed;  // as typed into the dialog
        const char* written;
        bool single;
        bool withDash;
        const char* prefix;
        const char* suffix;
        int noteIndex;
        UstOptions options;
    };
    const Case cases[] = {
        {__LINE__, "defaults.ust", "defaults.ust", false, true, "", "", 24, {}},
        {__LINE__,
         "single",
         "single.ust",
         true,
         false,
         "強",
         " 弱",
         23,
         {UstMode::single, false, Sjis("強"), Sjis(" 弱"), "C#4"}},
        {__LINE__,
         "cont.UST",
         "cont.UST",
         false,
         false,
         "p",
         "",
         60,
         {UstMode::continuous, false, "p", "", "C1"}},
        {__LINE__,
         "dash.txt",
         "dash.txt",
         true,
         true,
         "",
         "x",
         0,
         {UstMode::single, true, "", "x", "C6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Widget(c.single ? form_->RadioButton1 : form_->RadioButton2)->setChecked(true);
        Widget(c.withDash ? form_->RadioButton3 : form_->RadioButton4)->setChecked(true);
        Widget(form_->Edit1)->setText(U(c.prefix));
        Widget(form_->Edit2)->setText(U(c.suffix));
        form_->ComboBox1->SetItemIndex(c.noteIndex);
        Make(Path(c.typed), QMessageBox::Yes);
        EXPECT_EQ(ReadBytes(Path(c.written)), Expected(c.options));
        EXPECT_EQ(form_->SD->FileName(), NativePath(c.written));
        // The window is as it was.
        EXPECT_EQ(form_->Memo1->Lines(), list_);
        EXPECT_EQ(form_->ComboBox1->ItemIndex(), c.noteIndex);
    }
    EXPECT_EQ(*form_->WorkList, list_);
}

TEST_F(MakeUstTest, MakingTwiceGivesIdenticalFiles) {
    Make(Path("first.ust"), QMessageBox::Yes);
    Make(Path("second.ust"), QMessageBox::Yes);
    const ModalDriver::Box question = Make(Path("first.ust"), QMessageBox::Yes);
    EXPECT_TRUE(question.shown);
    EXPECT_EQ(ReadBytes(Path("first.ust")), Expected({}));
    EXPECT_EQ(ReadBytes(Path("second.ust")), Expected({}));
}

TEST_F(MakeUstTest, ExistingFileIsReplacedOnYesOnlyAfterTheQuestion) {
    struct Case {
        int line;
        QMessageBox::StandardButton answer;
        bool replaced;
    };
    const Case cases[] = {{__LINE__, QMessageBox::No, false}, {__LINE__, QMessageBox::Yes, true}};
    const std::string old = "old content\r\n\x82\xA0 longer than nothing\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes(Path("old.ust"), old);
        const ModalDriver::Box question = Make(Path("old.ust"), c.answer);
        ASSERT_TRUE(question.shown);
        EXPECT_EQ(question.text, U("ファイルを上書しますか？"));
        EXPECT_EQ(question.icon, QMessageBox::Question);
        EXPECT_EQ(question.defaultButton, QMessageBox::No);
        EXPECT_EQ(question.buttons.size(), 2);
        EXPECT_TRUE(question.buttons.join(' ').contains(U("はい")));
        EXPECT_TRUE(question.buttons.join(' ').contains(U("いいえ")));
        EXPECT_EQ(ReadBytes(Path("old.ust")), c.replaced ? Expected({}) : old);
    }
}

TEST_F(MakeUstTest, CancelWritesNothing) {
    modals_->WhenFileDialogCancel();
    Click(form_->Button3);
    EXPECT_TRUE(modals_->AllAnswered());
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files).size(), 2);  // the templates
}

TEST_F(MakeUstTest, SaveDialogOffersTheUstFilterAndAsksNothingItself) {
    QStringList filters;
    QString suffix;
    bool confirms = true;
    modals_->WhenFileDialog([&](QFileDialog* fd) {
        filters = fd->nameFilters();
        suffix = fd->defaultSuffix();
        confirms = !fd->testOption(QFileDialog::DontConfirmOverwrite);
        fd->reject();
    });
    Click(form_->Button3);
    EXPECT_EQ(filters, ToQtNameFilters("UTAUスクリプト形式(*.ust)|*.ust"));
    EXPECT_EQ(suffix, "ust");
    EXPECT_FALSE(confirms);
}

TEST_F(MakeUstTest, TextTheUstCannotTakeIsReportedBeforeTheSaveDialog) {
    struct Case {
        int line;
        QString memo;  // pasted into the emptied editor
        QString prefix;
        QString suffix;
        QString message;
    };
    const QString lineBreak = U("改行（CR、LF）と NUL は使えません");
    const Case cases[] = {
        {__LINE__, U("あ\nいゔ"), "", "",
         U("文字「ゔ」（U+3094）は Shift-JIS で表せません（リストの 2 "
           "行目）。「ヴ」に書き換えてください")},
        {__LINE__, U("あ"), U("ゔ"), "",
         U("文字「ゔ」（U+3094）は Shift-JIS で表せません（「prefix "
           "前」の欄）。「ヴ」に書き換えてください")},
        {__LINE__, U("あ"), "", U("a😀"),
         U("文字「😀」（U+1F600）は Shift-JIS で表せません（「後」の欄）。Shift-JIS "
           "で表せる文字に書き換えてください")},
        // A pasted line break would start lines of its own making in the UST.
        {__LINE__, U("あ"), "\r\n[#0003]", "", lineBreak + U("（「prefix 前」の欄）")},
        {__LINE__, U("あ"), "", "\n", lineBreak + U("（「後」の欄）")},
        {__LINE__, U("あ"), "", QString("a") + QChar(0) + "b", lineBreak + U("（「後」の欄）")},
        // A NUL in the list would end the UST for every reader there.
        {__LINE__, U("あ\nい") + QChar(0) + U("う\nえ"), "", "",
         lineBreak + U("（リストの 2 行目）")},
    };
    const LineList workBefore = *form_->WorkList;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Widget(form_->Memo1)->clear();
        QApplication::clipboard()->setText(c.memo);
        Widget(form_->Memo1)->paste();
        ASSERT_EQ(Widget(form_->Memo1)->toPlainText(), c.memo);
        Widget(form_->Edit1)->setText(c.prefix);
        Widget(form_->Edit2)->setText(c.suffix);
        ASSERT_EQ(Widget(form_->Edit1)->text(), c.prefix);
        ASSERT_EQ(Widget(form_->Edit2)->text(), c.suffix);
        // The error box is the only dialog: an unanswered save dialog would fail the test.
        ModalDriver::Box error;
        modals_->WhenMessageBox(error, QMessageBox::Ok);
        Click(form_->Button3);
        EXPECT_TRUE(modals_->AllAnswered());
        EXPECT_EQ(error.text, c.message);
        EXPECT_EQ(error.icon, QMessageBox::Critical);
        EXPECT_FALSE(error.busyCursor);
        EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files).size(), 2);  // the templates
        EXPECT_EQ(*form_->WorkList, workBefore);
    }
}

// The templates the UST is made from are refused as its file, before any question, under their
// own name or through a link; answering Yes to replacing would destroy them.
TEST_F(MakeUstTest, TemplatesReadAreNeverSavedOver) {
    ASSERT_TRUE(QFile::link(Path(U(kBodyTemplateName)), Path("link.ust")));
    const std::string header = ReadBytes(Path(U(kHeaderTemplateName)));
    const std::string body = ReadBytes(Path(U(kBodyTemplateName)));
    const std::pair<QString, const char*> cases[] = {
        {Path(U(kHeaderTemplateName)), "ヘッダーのテンプレートと同じファイルです"},
        {Path(U(kBodyTemplateName)), "ノートのテンプレートと同じファイルです"},
        {Path("link.ust"), "ノートのテンプレートと同じファイルです"},
    };
    for (const auto& [target, reason] : cases) {
        SCOPED_TRACE(target.toStdString());
        ModalDriver::Box error;
        modals_->WhenFileDialogChoose(target);
        modals_->WhenMessageBox(error, QMessageBox::Ok);  // the only box: no question first
        Click(form_->Button3);
        EXPECT_TRUE(modals_->AllAnswered());
        EXPECT_EQ(error.text, U("ファイル ") + target + U(" を作成できません\n") + U(reason));
        EXPECT_EQ(error.icon, QMessageBox::Critical);
    }
    EXPECT_EQ(ReadBytes(Path(U(kHeaderTemplateName))), header);
    EXPECT_EQ(ReadBytes(Path(U(kBodyTemplateName))), body);
    EXPECT_TRUE(QFileInfo(Path("link.ust")).isSymLink());
}

TEST_F(MakeUstTest, FileThatCannotBeCreatedIsReported) {
    const QString target = Path("no such folder/out.ust");
    ModalDriver::Box error;
    modals_->WhenFileDialogChoose(target);
    modals_->WhenMessageBox(error, QMessageBox::Ok);
    Click(form_->Button3);
    EXPECT_TRUE(modals_->AllAnswered());
    EXPECT_EQ(error.text, U("ファイル ") + target + U(" を作成できません\nフォルダーがありません"));
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_FALSE(error.busyCursor);  // the error box gets the normal cursor back
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(form_->Memo1->Lines(), list_);
}

// Start-up that could not read a template leaves it to the make command to read it.
class MakeWithMissingTemplateTest : public FolderFixture {
  protected:
    // The window's tests look in the working folder only.

    // A window made while the template is moved away, its start-up error answered.
    std::unique_ptr<TForm1> StartWithout(std::string_view name) {
        EXPECT_TRUE(QFile::rename(Path(U(name)), Path("moved.txt")));
        ModalDriver::Box atStart;
        modals_.WhenMessageBox(atStart, QMessageBox::Ok);
        auto form = std::make_unique<TForm1>();
        ShowOnScreen(*form);
        EXPECT_EQ(atStart.text,
                  U("ファイル ") + U(name) + U(" は開けません\n") + U(NotInWorkingFolderReason()));
        form->Memo1->SetLines(list_);
        return form;
    }

    // The make command stops with the open error before the save dialog.
    void ExpectRefused(TForm1& form, std::string_view name) {
        ModalDriver::Box error;
        modals_.WhenMessageBox(error, QMessageBox::Ok);
        Click(form.Button3);
        EXPECT_TRUE(modals_.AllAnswered());
        EXPECT_EQ(error.text,
                  U("ファイル ") + U(name) + U(" は開けません\n") + U(NotInWorkingFolderReason()));
        EXPECT_EQ(error.icon, QMessageBox::Critical);
        EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files).size(), 2);  // nothing written
    }

    std::string Expected() const { return UstWithTestTemplates(list_, {}); }

    ModalDriver modals_;
    const LineList list_ = {Sjis("あかさ"), Sjis("きゃ")};
};

TEST_F(MakeWithMissingTemplateTest, MakeRefusesBeforeTheDialogUntilTheTemplateIsBack) {
    for (const std::string_view missing : {kHeaderTemplateName, kBodyTemplateName}) {
        SCOPED_TRACE(missing);
        const std::unique_ptr<TForm1> form = StartWithout(missing);
        ExpectRefused(*form, missing);

        // Put back while the window is open: the next make reads it and writes the UST.
        ASSERT_TRUE(QFile::rename(Path("moved.txt"), Path(U(missing))));
        modals_.WhenFileDialogChoose(Path("out.ust"));
        Click(form->Button3);
        EXPECT_TRUE(modals_.AllAnswered());
        EXPECT_EQ(ReadBytes(Path("out.ust")), Expected());
        ASSERT_TRUE(QFile::remove(Path("out.ust")));
    }
}

TEST_F(MakeWithMissingTemplateTest, HeaderBackButBodyNeverReadStopsAtTheBody) {
    // Start-up ends at the header, so the body has not been read either; with the header back
    // and the body gone the make names the body.
    const std::unique_ptr<TForm1> form = StartWithout(kHeaderTemplateName);
    ASSERT_EQ(form->BodyList, nullptr);
    ASSERT_TRUE(QFile::rename(Path("moved.txt"), Path(U(kHeaderTemplateName))));
    ASSERT_TRUE(QFile::rename(Path(U(kBodyTemplateName)), Path("moved.txt")));
    ExpectRefused(*form, kBodyTemplateName);
}

TEST_F(MakeWithMissingTemplateTest, TemplatesReadAtStartUpAreNotReadAgain) {
    TForm1 form;
    ShowOnScreen(form);
    form.Memo1->SetLines(list_);
    WriteBytes(Path(U(kHeaderTemplateName)), "[#SETTING]\r\nchanged\r\n");
    ASSERT_TRUE(QFile::remove(Path(U(kBodyTemplateName))));
    modals_.WhenFileDialogChoose(Path("out.ust"));
    Click(form.Button3);
    EXPECT_TRUE(modals_.AllAnswered());
    EXPECT_EQ(ReadBytes(Path("out.ust")), Expected());
}

}  // namespace
}  // namespace tovalune
