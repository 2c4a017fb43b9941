// Start-up with the templates, and opening a recording list into the editor.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <vector>

#include "core/files/file_error.h"
#include "core/files/line_list_file.h"
#include "gui_test_support.h"
#include "ui/forms/qt/name_filters.h"
#include "ui/start_window.h"

namespace tovalune {
namespace {

using StartupTest = FolderFixture;

TEST_F(StartupTest, TemplatesAreReadFromTheCurrentFolder) {
    ModalDriver modals;
    TForm1 form;
    ASSERT_TRUE(form.HeaderList && form.BodyList && form.WorkList);
    LineList header;
    LoadLineListFromFile(header, TestDataPath(kHeaderTemplateName).toStdString());
    LineList body;
    LoadLineListFromFile(body, TestDataPath(kBodyTemplateName).toStdString());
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
         "ファイル temp_header.txt "
         "は開けません\nテンプレートが作業フォルダーにありません（作業フォルダーに置くと使えます）",
         false},
        {__LINE__, kBodyTemplateName,
         "ファイル temp_body.txt "
         "は開けません\nテンプレートが作業フォルダーにありません（作業フォルダーに置くと使えます）",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(QFile::rename(Path(U(c.missing)), Path("moved.txt")));
        ModalDriver modals;
        ModalDriver::Box box;
        modals.WhenMessageBox(box, QMessageBox::Ok);
        TForm1 form;
        form.Show();
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(box.text, U(c.message));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.title, "Tovalune");
        EXPECT_TRUE(Widget(&form)->isVisible());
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
    EXPECT_EQ(Widget(form_->Memo1)->toPlainText().section('\n', 0, 1), U("あかさ\nあ～"));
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

// What a file manager hands over when files are dragged.
std::unique_ptr<QMimeData> FilesMime(const QStringList& paths) {
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    mime->setUrls(urls);
    return mime;
}

// Drags mime onto the middle of over and drops it there, offering copy and move as file managers
// do. The events go where Qt sends them: to over, or its nearest parent that takes drops.
// Returns the action of an accepted drop, Qt::IgnoreAction when it was refused.
Qt::DropAction Drop(QWidget* over, const QMimeData& mime) {
    QWidget* target = over;
    while (!target->acceptDrops()) target = target->parentWidget();
    const QPoint at = over->mapTo(target, over->rect().center());
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return Qt::IgnoreAction;
    QDragMoveEvent move(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted()) return Qt::IgnoreAction;
    QDropEvent drop(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

using DropListTest = OpenListTest;

TEST_F(DropListTest, FileDroppedAnywhereOpensAsTheOpenCommandOpensIt) {
    WriteBytes(Path("list.txt"), kList);
    WriteBytes(Path("other.txt"), "\x82\xA4\r\n");
    LineList opened;
    LoadLineListFromFile(opened, NativePath("list.txt"));
    const std::vector<QWidget*> places = {Widget(form_->Memo1)->viewport(), Widget(form_->Edit1),
                                          Widget(form_->ComboBox1),         Widget(form_->Button2),
                                          Widget(form_->RadioButton4),      Widget(form_->Label1)};
    for (QWidget* over : places) {
        SCOPED_TRACE(over->objectName().toStdString());
        form_->Memo1->SetLines({"\x82\xA0"});
        // Several files: the first is opened.
        const auto mime = FilesMime({Path("list.txt"), Path("other.txt")});
        EXPECT_EQ(Drop(over, *mime), Qt::CopyAction);  // never a move: the file stays
        EXPECT_EQ(form_->Memo1->Lines(), opened);
        EXPECT_EQ(Widget(form_->Edit1)->text(), "");
        EXPECT_TRUE(QFile::exists(Path("list.txt")));
    }
    // The open dialog then starts in the dropped file's folder.
    EXPECT_EQ(form_->OD->FileName(), NativePath("list.txt"));
}

TEST_F(DropListTest, UnreadableFileIsReportedAndTheEditorKeepsItsText) {
    ASSERT_TRUE(folder_.mkdir("folder.txt"));
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c :
         {Case{"none.txt", "ファイルがありません"}, Case{"folder.txt", "フォルダーです"}}) {
        SCOPED_TRACE(c.name);
        form_->Memo1->SetLines({"\x82\xA0", "\x82\xA2"});
        ModalDriver::Box box;
        modals_->WhenMessageBox(box, QMessageBox::Ok);
        const auto mime = FilesMime({Path(c.name)});
        EXPECT_EQ(Drop(Widget(form_->Memo1)->viewport(), *mime), Qt::CopyAction);
        EXPECT_TRUE(modals_->AllAnswered());
        EXPECT_EQ(box.text, U("ファイル ") + Path(c.name) + U(" は開けません\n") + U(c.reason));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(form_->Memo1->Lines(), (LineList{"\x82\xA0", "\x82\xA2"}));
    }
}

TEST_F(DropListTest, DroppedTextIsTextAsEverywhereInQt) {
    QMimeData text;
    text.setText(U("かき"));
    form_->Memo1->SetLines({});
    EXPECT_NE(Drop(Widget(form_->Memo1)->viewport(), text), Qt::IgnoreAction);
    EXPECT_EQ(Widget(form_->Memo1)->toPlainText(), U("かき"));
    EXPECT_NE(Drop(Widget(form_->Edit2), text), Qt::IgnoreAction);
    EXPECT_EQ(Widget(form_->Edit2)->text(), U("かき"));
    // A web address is not a file: the editor takes it as text.
    QMimeData web;
    web.setUrls({QUrl("https://example.org/list.txt")});
    web.setText("https://example.org/list.txt");
    form_->Memo1->SetLines({});
    EXPECT_NE(Drop(Widget(form_->Memo1)->viewport(), web), Qt::IgnoreAction);
    EXPECT_EQ(Widget(form_->Memo1)->toPlainText(), "https://example.org/list.txt");
    // Where nothing takes text, it is refused.
    EXPECT_EQ(Drop(Widget(form_->Button1), text), Qt::IgnoreAction);
}

TEST_F(DropListTest, Utf8AndUtf16ListsOpenAndDropAsTheShiftJisList) {
    const LineList sjis = {Sjis("あかさ"), Sjis("きゃ～"), "", Sjis("ｶﾞ")};
    WriteBytes(Path("sjis.txt"), sjis.Text());
    const std::string utf8 = "あかさ\r\nきゃ～\r\n\r\nｶﾞ\r\n";
    std::string utf16;
    for (const char16_t unit : U(utf8.c_str()).toStdU16String()) {
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
    }
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {{"sjis.txt", sjis.Text()},
                          {"utf8.txt", utf8},
                          {"utf8bom.txt", "\xEF\xBB\xBF" + utf8},
                          {"utf16.txt", "\xFF\xFE" + utf16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path(c.name), c.bytes);
        Widget(form_->Memo1)->clear();
        modals_->WhenFileDialogChoose(Path(c.name));
        Click(form_->Button1);
        EXPECT_TRUE(modals_->AllAnswered());
        EXPECT_EQ(form_->Memo1->Lines(), sjis);
        Widget(form_->Memo1)->clear();
        const auto mime = FilesMime({Path(c.name)});
        EXPECT_EQ(Drop(Widget(form_->Memo1)->viewport(), *mime), Qt::CopyAction);
        EXPECT_EQ(form_->Memo1->Lines(), sjis);
    }
}

TEST_F(DropListTest, TextWithoutAShiftJisFormIsReportedAsTheOpenCommandReportsIt) {
    WriteBytes(Path("vu.txt"), "あ\r\nゔ\r\n");
    std::string message;
    try {
        LineList lines;
        LoadLineListFromFile(lines, NativePath("vu.txt"));
    } catch (const TovaluneError& error) {
        message = error.what();
    }
    ASSERT_NE(message, "");
    form_->Memo1->SetLines({"\x82\xA0"});
    ModalDriver::Box opened;
    modals_->WhenFileDialogChoose(Path("vu.txt"));
    modals_->WhenMessageBox(opened, QMessageBox::Ok);
    Click(form_->Button1);
    ModalDriver::Box dropped;
    modals_->WhenMessageBox(dropped, QMessageBox::Ok);
    const auto mime = FilesMime({Path("vu.txt")});
    Drop(Widget(form_->Panel2), *mime);
    EXPECT_TRUE(modals_->AllAnswered());
    EXPECT_EQ(opened.text, QString::fromStdString(message));
    EXPECT_EQ(dropped.text, QString::fromStdString(message));
    EXPECT_EQ(dropped.icon, QMessageBox::Critical);
    EXPECT_EQ(form_->Memo1->Lines(), LineList{"\x82\xA0"});
}

// Started as the program starts, with the user's template folder out of reach.
class StartWithArgumentTest : public FolderFixture {
  protected:
    void SetUp() override {
        FolderFixture::SetUp();
        config_ =
            std::make_unique<ScopedEnvironment>("XDG_CONFIG_HOME", NativePath("config").c_str());
    }
    void TearDown() override {
        config_.reset();
        FolderFixture::TearDown();
    }

  private:
    std::unique_ptr<ScopedEnvironment> config_;
};

TEST_F(StartWithArgumentTest, ListNamedOnTheCommandLineIsOpened) {
    WriteBytes(Path("list.txt"), "\x82\xA0\x82\xA9\r\n\x82\xB3\r\n");
    std::string program = "tovalune";
    std::string list = NativePath("list.txt");
    char* argv[] = {program.data(), list.data(), nullptr};
    ModalDriver modals;
    const std::unique_ptr<TForm1> form = StartWindow(2, argv);
    EXPECT_TRUE(Widget(form.get())->isVisible());
    EXPECT_EQ(form->Memo1->Lines(), (LineList{"\x82\xA0\x82\xA9", "\x82\xB3"}));
    EXPECT_EQ(form->OD->FileName(), list);
}

TEST_F(StartWithArgumentTest, UnreadableListIsReportedAndTheWindowOpensEmpty) {
    std::string program = "tovalune";
    std::string list = NativePath("none.txt");
    char* argv[] = {program.data(), list.data(), nullptr};
    ModalDriver modals;
    ModalDriver::Box box;
    modals.WhenMessageBox(box, QMessageBox::Ok);
    const std::unique_ptr<TForm1> form = StartWindow(2, argv);
    EXPECT_TRUE(modals.AllAnswered());
    EXPECT_EQ(box.text,
              U("ファイル ") + Path("none.txt") + U(" は開けません\nファイルがありません"));
    EXPECT_TRUE(Widget(form.get())->isVisible());
    EXPECT_TRUE(form->Memo1->Lines().Empty());
}

TEST_F(StartWithArgumentTest, NoArgumentStartsEmpty) {
    std::string program = "tovalune";
    char* argv[] = {program.data(), nullptr};
    ModalDriver modals;
    const std::unique_ptr<TForm1> form = StartWindow(1, argv);
    EXPECT_TRUE(Widget(form.get())->isVisible());
    EXPECT_TRUE(form->Memo1->Lines().Empty());
    EXPECT_TRUE(form->HeaderList && form->BodyList);
}

}  // namespace
}  // namespace tovalune
