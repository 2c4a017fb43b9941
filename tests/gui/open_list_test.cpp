// Start-up with the templates, and opening a recording list into the editor.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QtTest/QTest>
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
    // No answer is armed, so a message box during start-up fails the test.
    ModalDriver modals;
    TForm1 form;
    // The comparisons below dereference these pointers, so a null one has to end the test here.
    ASSERT_TRUE(form.HeaderList && form.BodyList && form.WorkList);
    // The expected lines come from the list loader, so the test holds whatever the templates
    // contain, as long as the form reads the same files.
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
        // Holds __LINE__, so that a failure inside the loop names the row it came from.
        int line;
        std::string_view missing;
        std::string message;
        // With the header missing, BodyList stays null. With only the body missing, the list
        // exists but holds no lines.
        bool bodyCreated;
    };
    const Case cases[] = {
        {__LINE__, kHeaderTemplateName,
         "ファイル temp_header.txt "
         "は開けません\n" +
             NotInWorkingFolderReason(),
         false},
        {__LINE__, kBodyTemplateName,
         "ファイル temp_body.txt "
         "は開けません\n" +
             NotInWorkingFolderReason(),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The file is renamed and put back at the end of each round. If the header stayed away,
        // the second round would get its report in place of the one for the body.
        ASSERT_TRUE(QFile::rename(Path(U(c.missing)), Path("moved.txt")));
        ModalDriver modals;
        ModalDriver::Box box;
        // The answer is armed before the form is built: the box is modal and would otherwise wait
        // for a user.
        modals.WhenMessageBox(box, QMessageBox::Ok);
        TForm1 form;
        // The report is looked at only after the window has been shown, since a start-up box may
        // wait for that.
        ShowOnScreen(form);
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(box.text, U(c.message));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.title, "Tovalune");
        EXPECT_TRUE(Widget(&form)->isVisible());
        EXPECT_EQ(form.BodyList != nullptr, c.bodyCreated);
        // BodyList is null in the header round, so its content can be checked only in the other
        // one.
        if (form.BodyList) {
            EXPECT_TRUE(form.BodyList->Empty());
        }
        // WorkList is there in both rounds, as it depends on neither template.
        EXPECT_NE(form.WorkList, nullptr);
        ASSERT_TRUE(QFile::rename(Path("moved.txt"), Path(U(c.missing))));
    }
}

// The form and its dialog driver come from FormFixture. The bytes below make seven lines: the lone
// \r after the half-width line ends it, so the \r\n that follows stands for an empty line, and the
// last line has no break at all. The drop tests use this fixture too, under another name.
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
    // The driver must know its answer before the click, because the click returns only after the
    // dialog has closed.
    modals_->WhenFileDialogChoose(Path("list.txt"));
    Click(form_->Button1);
    EXPECT_TRUE(modals_->AllAnswered());
    // The comparison is on Shift-JIS bytes, so the unassigned pair, the re-encodable pair and the
    // lone lead byte must come through the editor unchanged.
    EXPECT_EQ(form_->Memo1->Lines(),
              (LineList{"\x82\xA0\x82\xA9\x82\xB3", "\x82\xA0\x81\x60", "\x82\xA2\x85\x40",
                        "ka \xB6", "", "\xED\x40", "\x82"}));
    // Fields 0 to 1 between line feeds are the first two lines. They show that the user sees
    // 0x8160 as the ～ written here, a pair that Shift-JIS tables map differently.
    EXPECT_EQ(Widget(form_->Memo1)->toPlainText().section('\n', 0, 1), U("あかさ\nあ～"));
    // The dialog component keeps the chosen path, which later decides where it opens next.
    EXPECT_EQ(form_->OD->FileName(), NativePath("list.txt"));
}

TEST_F(OpenListTest, DialogOffersTheListFiltersInJapanese) {
    QStringList filters;
    QString openLabel;
    QFileDialog::FileMode mode{};
    QString directory;
    // The dialog can be examined only while it is open, so the handler copies out what the checks
    // need and the expectations follow after the click.
    modals_->WhenFileDialog([&](QFileDialog* fd) {
        filters = fd->nameFilters();
        mode = fd->fileMode();
        directory = fd->directory().path();
        // "buttonBox" is the object name inside Qt's own file dialog, so this lookup needs that
        // dialog and not the native one of the platform.
        openLabel =
            fd->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open)->text();
        // Without this the dialog would stay open and the click below would never return.
        fd->reject();
    });
    Click(form_->Button1);
    // The text holds pairs of label and pattern split by bars. Passing it through the converter
    // pins which pairs are offered without spelling out Qt's form of them.
    EXPECT_EQ(filters, ToQtNameFilters("テキストファイル(*.txt)|*.txt|全ての形式(*.*)|*.*"));
    // Any name may be given; a file that cannot be read is reported by the command.
    EXPECT_EQ(mode, QFileDialog::AnyFile);
    EXPECT_EQ(directory, folder_.path());
    // Only the start is compared, as a button text can carry a shortcut letter after the word.
    EXPECT_TRUE(openLabel.startsWith(U("開く"))) << openLabel.toStdString();
}

TEST_F(OpenListTest, CancelChangesNothing) {
    // A line is put in first, so that a cancel which cleared the editor would be noticed.
    form_->Memo1->SetLines({"\x82\xA0"});
    modals_->WhenFileDialogCancel();
    Click(form_->Button1);
    EXPECT_TRUE(modals_->AllAnswered());
    EXPECT_EQ(form_->Memo1->Lines(), LineList{"\x82\xA0"});
}

TEST_F(OpenListTest, MissingFileIsReportedAndTheEditorKeepsItsText) {
    form_->Memo1->SetLines({"\x82\xA0", "\x82\xA2"});
    ModalDriver::Box box;
    // Two modal windows follow one click: first the file dialog, then the report. AllAnswered
    // confirms that both came.
    modals_->WhenFileDialogChoose(Path("none.txt"));
    modals_->WhenMessageBox(box, QMessageBox::Ok);
    Click(form_->Button1);
    EXPECT_TRUE(modals_->AllAnswered());
    EXPECT_EQ(box.text,
              U("ファイル ") + Path("none.txt") + U(" は開けません\nファイルがありません"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    // The old lines survive, so the editor must not be cleared before the file has been read.
    EXPECT_EQ(form_->Memo1->Lines(), (LineList{"\x82\xA0", "\x82\xA2"}));
}

TEST_F(OpenListTest, TextAfterANulIsWarnedOfOverTheOpenedList) {
    // The length is given because a plain literal would end at the NUL. Of the 11 bytes, 4 are the
    // first line with its break, 2 are い, 1 is the NUL, and the last 4 are the ones the warning
    // counts.
    WriteBytes(Path("nul.txt"), std::string("\x82\xA0\r\n\x82\xA2\0\x82\xA4\r\n", 11));
    ModalDriver::Box box;
    modals_->WhenFileDialogChoose(Path("nul.txt"));
    modals_->WhenMessageBox(box, QMessageBox::Ok);
    Click(form_->Button1);
    EXPECT_TRUE(modals_->AllAnswered());
    EXPECT_EQ(box.text, U("NUL（U+0000）より後の 4 バイトを無視しました（ファイル ") +
                            Path("nul.txt") + U(" の 2 行目）"));
    // A warning, unlike the critical box for a file that cannot be read: here the text before the
    // NUL is still opened.
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.title, U("警告"));
    EXPECT_EQ(box.parent, Widget(form_.get()));
    EXPECT_EQ(form_->Memo1->Lines(), (LineList{"\x82\xA0", "\x82\xA2"}));
}

// What a file manager hands over when files are dragged.
std::unique_ptr<QMimeData> FilesMime(const QStringList& paths) {
    // The drag events only borrow the data by pointer, so the caller must keep the returned object
    // alive until Drop has returned.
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
    // The climb relies on a widget at or above over that takes drops, since the parent of a
    // top-level window is null.
    QWidget* target = over;
    while (!target->acceptDrops()) target = target->parentWidget();
    // The events carry positions in the target's own coordinates, so the middle of over is mapped
    // up to it. When over is the target itself, the point stays the same.
    const QPoint at = over->mapTo(target, over->rect().center());
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A refused enter ends the drag, as does a refused move below, so no drop event is sent to a
    // widget that has already said no.
    if (!enter.isAccepted()) return Qt::IgnoreAction;
    QDragMoveEvent move(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted()) return Qt::IgnoreAction;
    QDropEvent drop(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // dropAction is what the receiver settled on, which lets callers tell a copy from a move.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

using DropListTest = OpenListTest;

TEST_F(DropListTest, FileDroppedAnywhereOpensAsTheOpenCommandOpensIt) {
    WriteBytes(Path("list.txt"), kList);
    WriteBytes(Path("other.txt"), "\x82\xA4\r\n");
    // The loader's own result serves as the reference, so every drop has to give what reading the
    // file directly gives.
    LineList opened;
    LoadLineListFromFile(opened, NativePath("list.txt"));
    // The places mix widgets that take dropped text themselves with ones that merely show or
    // click. For the editor it is the viewport that counts, because a scroll area receives its
    // drag events there.
    const std::vector<QWidget*> places = {Widget(form_->Memo1)->viewport(), Widget(form_->Edit1),
                                          Widget(form_->ComboBox1),         Widget(form_->Button2),
                                          Widget(form_->RadioButton4),      Widget(form_->Label1)};
    for (QWidget* over : places) {
        SCOPED_TRACE(over->objectName().toStdString());
        // The editor is reset for each place, so lines left by the previous drop cannot pass for a
        // new one.
        form_->Memo1->SetLines({"\x82\xA0"});
        // Several files: the first is opened.
        const auto mime = FilesMime({Path("list.txt"), Path("other.txt")});
        EXPECT_EQ(Drop(over, *mime), Qt::CopyAction);  // never a move: the file stays
        EXPECT_EQ(form_->Memo1->Lines(), opened);
        // A line edit takes dropped text, and Qt can offer file addresses as text, so this makes
        // sure that the path did not land in the field.
        EXPECT_EQ(Widget(form_->Edit1)->text(), "");
        EXPECT_TRUE(QFile::exists(Path("list.txt")));
    }
    // The open dialog then starts in the dropped file's folder.
    EXPECT_EQ(form_->OD->FileName(), NativePath("list.txt"));
}

TEST_F(DropListTest, UnreadableFileIsReportedAndTheEditorKeepsItsText) {
    // A folder with a .txt name exists but cannot be read as a file, which gives a different
    // reason from a missing one.
    ASSERT_TRUE(folder_.mkdir("folder.txt"));
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c : {Case{"none.txt", "ファイルがありません"},
                          Case{"folder.txt", "同じ名前のフォルダーがあります"}}) {
        SCOPED_TRACE(c.name);
        form_->Memo1->SetLines({"\x82\xA0", "\x82\xA2"});
        ModalDriver::Box box;
        modals_->WhenMessageBox(box, QMessageBox::Ok);
        const auto mime = FilesMime({Path(c.name)});
        // The drop is accepted as a copy even though the file cannot be opened. The failure is
        // told by the box, which is already answered when Drop returns.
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
    // Either copy or move will do for text, so the check only rules out a refusal.
    EXPECT_NE(Drop(Widget(form_->Memo1)->viewport(), text), Qt::IgnoreAction);
    EXPECT_EQ(Widget(form_->Memo1)->toPlainText(), U("かき"));
    EXPECT_NE(Drop(Widget(form_->Edit2), text), Qt::IgnoreAction);
    EXPECT_EQ(Widget(form_->Edit2)->text(), U("かき"));
    // A web address is not a file: the editor takes it as text.
    QMimeData web;
    // Both forms are set, as a browser may do. The address is not a local file, so the text has to
    // win over the URL.
    web.setUrls({QUrl("https://example.org/list.txt")});
    web.setText("https://example.org/list.txt");
    form_->Memo1->SetLines({});
    EXPECT_NE(Drop(Widget(form_->Memo1)->viewport(), web), Qt::IgnoreAction);
    EXPECT_EQ(Widget(form_->Memo1)->toPlainText(), "https://example.org/list.txt");
    // Where nothing takes text, it is refused.
    EXPECT_EQ(Drop(Widget(form_->Button1), text), Qt::IgnoreAction);
}

TEST_F(DropListTest, Utf8AndUtf16ListsOpenAndDropAsTheShiftJisList) {
    // The expected lines are Shift-JIS, since that is what the editor hands out whichever encoding
    // the file had. An empty line and half-width kana are included.
    const LineList sjis = {Sjis("あかさ"), Sjis("きゃ～"), "", Sjis("ｶﾞ")};
    WriteBytes(Path("sjis.txt"), sjis.Text());
    const std::string utf8 = "あかさ\r\nきゃ～\r\n\r\nｶﾞ\r\n";
    std::string utf16;
    // Each UTF-16 unit is written low byte first, matching the FF FE mark put in front below. あ is
    // U+3042, so it becomes 42 30.
    for (const char16_t unit : U(utf8.c_str()).toStdU16String()) {
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
    }
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The second row has no byte order mark, so its encoding can be told only from the content.
    // The last two rows carry one, and it must not turn up in the first line.
    const Case cases[] = {{"sjis.txt", sjis.Text()},
                          {"utf8.txt", utf8},
                          {"utf8bom.txt", "\xEF\xBB\xBF" + utf8},
                          {"utf16.txt", "\xFF\xFE" + utf16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path(c.name), c.bytes);
        // Cleared before each of the two ways, so that the dialog and the drop must each fill the
        // editor on their own.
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
    // The expected wording is taken from the exception of the loader, so the test demands that
    // both ways pass it on unchanged and does not repeat it.
    try {
        LineList lines;
        LoadLineListFromFile(lines, NativePath("vu.txt"));
    } catch (const TovaluneError& error) {
        message = error.what();
    }
    // An empty message means the loader did not throw, and the comparisons below would then prove
    // nothing.
    ASSERT_NE(message, "");
    form_->Memo1->SetLines({"\x82\xA0"});
    ModalDriver::Box opened;
    modals_->WhenFileDialogChoose(Path("vu.txt"));
    modals_->WhenMessageBox(opened, QMessageBox::Ok);
    Click(form_->Button1);
    ModalDriver::Box dropped;
    // This box is armed only after the first click is over, so each report is recorded in its own
    // Box.
    modals_->WhenMessageBox(dropped, QMessageBox::Ok);
    const auto mime = FilesMime({Path("vu.txt")});
    Drop(Widget(form_->Panel2), *mime);
    EXPECT_TRUE(modals_->AllAnswered());
    EXPECT_EQ(opened.text, QString::fromStdString(message));
    EXPECT_EQ(dropped.text, QString::fromStdString(message));
    EXPECT_EQ(dropped.icon, QMessageBox::Critical);
    // One check after both attempts is enough: the line set before them must still be there.
    EXPECT_EQ(form_->Memo1->Lines(), LineList{"\x82\xA0"});
}

// Started as the program starts, with the user's template folder out of reach.
class StartWithArgumentTest : public FolderFixture {
  protected:
    // The base is set up first because the path is built in the fixture's folder. XDG_CONFIG_HOME
    // is where programs look for a user's settings on Linux, and here it leads to a folder that
    // the fixture does not create.
    void SetUp() override {
        FolderFixture::SetUp();
        config_ =
            std::make_unique<ScopedEnvironment>("XDG_CONFIG_HOME", NativePath("config").c_str());
    }
    // The steps run in the reverse order of SetUp, so the variable is let go before the folder it
    // leads into.
    void TearDown() override {
        config_.reset();
        FolderFixture::TearDown();
    }

  private:
    // Held by pointer because the path is known only once SetUp runs, and so that TearDown can end
    // it early.
    std::unique_ptr<ScopedEnvironment> config_;
};

TEST_F(StartWithArgumentTest, ListNamedOnTheCommandLineIsOpened) {
    WriteBytes(Path("list.txt"), "\x82\xA0\x82\xA9\r\n\x82\xB3\r\n");
    std::string program = "tovalune";
    std::string list = NativePath("list.txt");
    // Built as main receives it: writable characters and a closing null pointer that the count of
    // 2 leaves out. Both strings must outlive the call, since the array only points into them.
    char* argv[] = {program.data(), list.data(), nullptr};
    ModalDriver modals;
    const std::unique_ptr<TForm1> form = StartWindow(2, argv);
    EXPECT_TRUE(Widget(form.get())->isVisible());
    EXPECT_EQ(form->Memo1->Lines(), (LineList{"\x82\xA0\x82\xA9", "\x82\xB3"}));
    // A list given as an argument also sets the dialog's file name, as one chosen by hand does.
    EXPECT_EQ(form->OD->FileName(), list);
}

// The boxes of the start-up come in order once the window is on the screen, each owned by it: a
// box shown before the window is mapped may end up behind it, or unseen.
TEST_F(StartWithArgumentTest, UnreadableListIsReportedOverTheWindowAndTheWindowOpensEmpty) {
    // One missing template and one missing list give two reports in a single start, which is what
    // makes their order testable.
    ASSERT_TRUE(QFile::remove(Path(U(kBodyTemplateName))));
    std::string program = "tovalune";
    std::string list = NativePath("none.txt");
    char* argv[] = {program.data(), list.data(), nullptr};
    ModalDriver modals;
    ModalDriver::Box templateBox;
    ModalDriver::Box listBox;
    // The template box is armed before the list box, in the order the two are expected. A swap
    // would put the wrong text in each Box.
    modals.WhenMessageBox(templateBox, QMessageBox::Ok);
    modals.WhenMessageBox(listBox, QMessageBox::Ok);
    const std::unique_ptr<TForm1> form = StartWindow(2, argv);
    EXPECT_FALSE(templateBox.shown);  // not before the window is up
    // The boxes need the event loop, and waiting here runs it until both have been answered.
    EXPECT_TRUE(modals.WaitUntilAllAnswered());
    // Only the first line is compared, leaving the reason after it open.
    EXPECT_TRUE(templateBox.text.startsWith(U("ファイル temp_body.txt は開けません\n")))
        << templateBox.text.toStdString();
    EXPECT_EQ(listBox.text,
              U("ファイル ") + Path("none.txt") + U(" は開けません\nファイルがありません"));
    for (const ModalDriver::Box* box : {&templateBox, &listBox}) {
        EXPECT_EQ(box->parent, Widget(form.get()));
        EXPECT_TRUE(box->parentOnScreen);
    }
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
    // The templates still load from the working folder although the user's own folder is out of
    // reach.
    EXPECT_TRUE(form->HeaderList && form->BodyList);
}

// The three ways a list comes into the window, each on a window of its own that it returns.
enum class Way { openCommand, drop, argument };

class OpenWaysTest : public FolderFixture {
  protected:
    // Opens path the given way into a new window; modals answers the window's dialogs.
    std::unique_ptr<TForm1> OpenedWindow(Way way, const QString& path, const LineList& typed = {}) {
        std::unique_ptr<TForm1> form;
        // This way returns early and leaves typed unused, because StartWindow reads the list
        // before a test could type anything.
        if (way == Way::argument) {
            std::string program = "tovalune";
            // encodeName gives the bytes the system uses for file names, the form in which a real
            // argument would arrive.
            std::string list = QFile::encodeName(path).toStdString();
            char* argv[] = {program.data(), list.data(), nullptr};
            form = StartWindow(2, argv);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(Widget(form.get())));
            return form;
        }
        form = std::make_unique<TForm1>();
        ShowOnScreen(*form);
        // Typing comes before opening, so that the old text is in the undo history when the list
        // replaces it.
        Type(*form, typed);
        if (way == Way::openCommand) {
            modals_.WhenFileDialogChoose(path);
            Click(Widget(form->Button1));
        } else {
            const auto mime = FilesMime({path});
            EXPECT_EQ(Drop(Widget(form->Memo1)->viewport(), *mime), Qt::CopyAction);
        }
        return form;
    }

    // Types lines into the editor as the user does, each as one commit of an input method.
    static void Type(TForm1& form, const LineList& lines) {
        for (std::size_t i = 0; i < lines.Count(); ++i) {
            QInputMethodEvent commit;
            // Every line but the last gets a line feed, so two lines arrive as two commits, "あい\n"
            // and then "うえ", with no empty line at the end.
            commit.setCommitString(ToQString(lines[i]) + (i + 1 < lines.Count() ? "\n" : ""));
            QApplication::sendEvent(Widget(form.Memo1), &commit);
        }
    }

    // Where the save dialog of the make command starts, and the name it offers; the dialog is
    // then cancelled.
    struct SavePlace {
        QString folder;
        QString name;
    };
    SavePlace SaveDialogStart(TForm1& form) {
        SavePlace place;
        // Capturing place by reference holds up because the click below returns only after this
        // handler has rejected the dialog.
        modals_.WhenFileDialog([&place](QFileDialog* dialog) {
            place.folder = dialog->directory().absolutePath();
            place.name = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            const QStringList selected = dialog->selectedFiles();
            if (!place.name.isEmpty()) {
                // The name shown and the file really selected are separate things in the dialog.
                // They must agree, or pressing save at once would write somewhere else.
                EXPECT_EQ(selected, QStringList{QDir(place.folder).filePath(place.name)});
            }
            dialog->reject();
        });
        Click(Widget(form.Button3));
        EXPECT_TRUE(modals_.AllAnswered());
        return place;
    }

    // A member, so that it outlives the windows held by the test bodies and can answer for several
    // windows in turn.
    ModalDriver modals_;
};

const Way kWays[] = {Way::openCommand, Way::drop, Way::argument};

std::string WayName(Way way) {
    return way == Way::openCommand ? "open" : way == Way::drop ? "drop" : "argument";
}

TEST_F(OpenWaysTest, SaveDialogStartsBesideTheListOfferingItsNameAsUst) {
    ASSERT_TRUE(folder_.mkpath(U("録音/リスト")));
    // The name has a space, Japanese text and two dots. Only the last suffix is exchanged, so
    // "reclist.v2.txt" becomes "reclist.v2.ust" and keeps its ".v2".
    const QString list = Path(U("録音/リスト/母音 reclist.v2.txt"));
    WriteBytes(list, Sjis("あか\r\n"));
    for (const Way way : kWays) {
        SCOPED_TRACE(WayName(way));
        const std::unique_ptr<TForm1> form = OpenedWindow(way, list);
        ASSERT_EQ(form->Memo1->Lines(), LineList{Sjis("あか")});
        const SavePlace place = SaveDialogStart(*form);
        EXPECT_EQ(place.folder, Path(U("録音/リスト")));
        EXPECT_EQ(place.name, U("母音 reclist.v2.ust"));
    }
}

TEST_F(OpenWaysTest, WithoutAListTheSaveDialogStartsWhereItWasLastUsed) {
    ASSERT_TRUE(folder_.mkdir("out"));
    WriteBytes(Path("list.txt"), Sjis("あか\r\n"));
    auto form = std::make_unique<TForm1>();
    ShowOnScreen(*form);
    // Text set straight into the editor belongs to no file, so the dialog has no name to offer.
    form->Memo1->SetLines({Sjis("あ")});
    SavePlace place = SaveDialogStart(*form);
    EXPECT_EQ(place.folder, folder_.path());  // the working folder
    EXPECT_EQ(place.name, "");
    // This time the save goes through, which makes "out" the folder last used.
    modals_.WhenFileDialogChoose(Path("out/first.ust"));
    Click(Widget(form->Button3));
    ASSERT_TRUE(modals_.AllAnswered());
    // A list that could not be opened changes nothing.
    ModalDriver::Box error;
    modals_.WhenMessageBox(error, QMessageBox::Ok);
    const auto missing = FilesMime({Path("none.txt")});
    Drop(Widget(form->Memo1)->viewport(), *missing);
    EXPECT_TRUE(modals_.AllAnswered());
    // The folder is still "out" and the name still empty, so a failed drop must not be remembered
    // as the opened list.
    place = SaveDialogStart(*form);
    EXPECT_EQ(place.folder, Path("out"));
    EXPECT_EQ(place.name, "");
    // Once a list is opened, its folder wins over where the last UST went.
    const auto mime = FilesMime({Path("list.txt")});
    Drop(Widget(form->Memo1)->viewport(), *mime);
    place = SaveDialogStart(*form);
    EXPECT_EQ(place.folder, folder_.path());
    EXPECT_EQ(place.name, "list.ust");
}

// A name typed over the offered one is the one saved, even when a file of the offered name is
// there and the dialog reads the folder meanwhile.
TEST_F(OpenWaysTest, NameTypedOverTheOfferedOneIsTheOneSaved) {
    WriteBytes(Path("list.txt"), Sjis("あか\r\n"));
    // The existing file has the offered name, so the dialog may find it while reading the folder
    // and select it again over what was typed.
    WriteBytes(Path("list.ust"), "old\r\n");
    const std::unique_ptr<TForm1> form = OpenedWindow(Way::drop, Path("list.txt"));
    QString offered;
    QString nameAfterLoading;
    modals_.WhenFileDialog([&](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        offered = name->text();
        // As a user meets it: the name field takes the focus once the dialog is up.
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([name] { return name->hasFocus(); }));
        // The offered name is selected whole, so typing replaces it and is not added to it.
        name->selectAll();
        QTest::keyClicks(name, "typed.ust");
        // Gives the dialog time to finish reading the folder. Checking at once could miss a name
        // that is put back late.
        QTest::qWait(300);
        nameAfterLoading = name->text();
        Click(dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Save));
    });
    Click(Widget(form->Button3));
    EXPECT_TRUE(modals_.AllAnswered());
    EXPECT_EQ(offered, "list.ust");
    EXPECT_EQ(nameAfterLoading, "typed.ust");
    // [#TRACKEND] closes a UST file, so finding it shows that the output was written under the
    // typed name. The old file must keep its bytes.
    EXPECT_NE(ReadBytes(Path("typed.ust")).find("[#TRACKEND]"), std::string::npos);
    EXPECT_EQ(ReadBytes(Path("list.ust")), "old\r\n");
}

TEST_F(OpenWaysTest, OpeningIsOneStepThatUndoTakesBack) {
    WriteBytes(Path("list.txt"), Sjis("さし\r\nすせ\r\n"));
    const LineList typed = {Sjis("あい"), Sjis("うえ")};
    for (const Way way : {Way::openCommand, Way::drop}) {
        SCOPED_TRACE(WayName(way));
        const std::unique_ptr<TForm1> form = OpenedWindow(way, Path("list.txt"), typed);
        QPlainTextEdit* editor = Widget(form->Memo1);
        ASSERT_EQ(form->Memo1->Lines(), (LineList{Sjis("さし"), Sjis("すせ")}));
        // As a file opens: the caret at the start of the first line.
        EXPECT_EQ(editor->textCursor().position(), 0);
        // One undo must bring back both typed lines. Were the opening a clear followed by an
        // insert, this step would leave the editor empty.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(form->Memo1->Lines(), typed);
        // The redo shows that the opened list is still in the history after being taken back.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(form->Memo1->Lines(), (LineList{Sjis("さし"), Sjis("すせ")}));
    }
    // Started with a list: the one step takes the editor back to empty.
    const std::unique_ptr<TForm1> form = OpenedWindow(Way::argument, Path("list.txt"));
    ASSERT_EQ(form->Memo1->Lines().Count(), 2u);
    form->Memo1->Undo();
    EXPECT_TRUE(form->Memo1->Lines().Empty());
}

}  // namespace
}  // namespace tovalune
