// Files that are not what the window expects: odd lists, odd templates and odd places to save.
// Whatever happens, nothing in the folder changes but the file being written, and no temporary
// file is left behind.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <csignal>
#include <functional>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>

#include "core/files/line_list_file.h"
#include "core/reclist/boin_table.h"
#include "core/text/tovalune_error.h"
#include "gui_test_support.h"
#include "tests/support/folder_snapshot.h"
#include "ui/forms/application.h"
#include "ust/ust_builder.h"

namespace tovalune {
namespace {

LineList Load(const QString& path) {
    LineList lines;
    LoadLineListFromFile(lines, QFile::encodeName(path).toStdString());
    return lines;
}

// What the builder gives with the default options.
std::string UstOf(const LineList& list, const LineList& header, const LineList& body) {
    TBoinTable table;
    FillBoinTable(table);
    return BuildUst(list, {}, header, body, table).Text();
}

// Pseudo-random bytes, the same on every run.
std::string RandomBytes(std::size_t size, unsigned seed, bool withNul) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        b = static_cast<char>(generator() & 0xFF);
        if (!withNul && b == '\0') b = '\x80';
    }
    return bytes;
}

// Equality of byte strings too large to print: says where they first differ.
::testing::AssertionResult SameBytes(std::string_view actual, std::string_view expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    const auto differ =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return ::testing::AssertionFailure()
           << actual.size() << " bytes where " << expected.size() << " were expected, first "
           << "differing at byte " << (differ.first - actual.begin());
}

::testing::AssertionResult SameLines(const LineList& actual, const LineList& expected) {
    for (std::size_t i = 0; i < std::min(actual.Count(), expected.Count()); ++i) {
        if (actual[i] != expected[i]) {
            return ::testing::AssertionFailure()
                   << "line " << i << ": " << SameBytes(actual[i], expected[i]).message();
        }
    }
    if (actual.Count() != expected.Count()) {
        return ::testing::AssertionFailure()
               << actual.Count() << " lines where " << expected.Count() << " were expected";
    }
    return ::testing::AssertionSuccess();
}

using Names = std::vector<std::string>;
using test::Changes;

test::FolderSnapshot Snapshot(const QDir& folder) {
    return test::TakeSnapshot(QFile::encodeName(folder.path()).toStdString());
}

// Lowers the limit on the size of a file this process writes, for as long as it lives. A write
// past the limit then fails with EFBIG instead of the signal ending the process.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &old_), 0);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~FileSizeLimit() {
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &old_), 0);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

// The dialog of the button, given the folder's path as the name: a file dialog opens the folder
// instead of choosing it, so it is still up afterwards, showing the folder, and is cancelled.
void ChooseFolder(ModalDriver& modals, TButton* button, const QString& folder) {
    QString shown;
    modals.WhenFileDialogChoose(folder);
    modals.WhenFileDialog([&](QFileDialog* dialog) {
        shown = dialog->directory().path();
        dialog->reject();
    });
    Click(button);
    EXPECT_TRUE(modals.AllAnswered());
    EXPECT_EQ(shown, folder);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

class BadInputOpenTest : public FormFixture {
  protected:
    void Open(const QString& path) {
        modals_->WhenFileDialogChoose(path);
        Click(form_->Button1);
        EXPECT_TRUE(modals_->AllAnswered());
    }
};

TEST_F(BadInputOpenTest, OddFilesOpenAsTheLinesTheyRead) {
    QByteArray png;
    QBuffer pngFile(&png);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(&pngFile, "PNG"));
    std::string kana;
    for (int i = 0; kana.size() < (std::size_t{1} << 20); ++i) {
        kana += '\x82';
        kana += static_cast<char>(0x9F + i % 83);  // ぁ to ん
    }
    struct Case {
        int line;
        const char* name;
        std::string bytes;
        std::optional<LineList> lines;  // none: only as the file reads
        bool afterNul = false;          // bytes follow a NUL: a warning box says so
    };
    const Case cases[] = {
        {__LINE__, "random.txt", RandomBytes(std::size_t{1} << 18, 7, false), std::nullopt},
        {__LINE__,
         "nul.txt",
         std::string("\x82\xA0\r\nab\0cd\r\n\x82\xA2", 12),
         {{"\x82\xA0", "ab"}},
         true},
        // The signature's CR LF, SUB, LF and then a NUL.
        {__LINE__, "image.png", png.toStdString(), {{"\x89PNG", "\x1A"}}, true},
        {__LINE__, "long.txt", kana + "\r\n", {{kana}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes(Path(c.name), c.bytes);
        const test::FolderSnapshot before = Snapshot(folder_);
        form_->Memo1->SetLines({"\x82\xA0"});
        ModalDriver::Box warning;
        if (c.afterNul) modals_->WhenMessageBox(warning, QMessageBox::Ok);
        Open(Path(c.name));
        EXPECT_EQ(warning.icon, c.afterNul ? QMessageBox::Warning : QMessageBox::NoIcon);
        const LineList lines = form_->Memo1->Lines();
        EXPECT_TRUE(SameLines(lines, Load(Path(c.name))));
        if (c.lines) {
            EXPECT_TRUE(SameLines(lines, *c.lines));
        }
        EXPECT_EQ(Changes(before, Snapshot(folder_)), Names{});
    }
}

TEST_F(BadInputOpenTest, FolderGivenAsTheListIsOpenedInTheDialog) {
    ASSERT_TRUE(folder_.mkdir("lists.txt"));
    WriteBytes(Path("lists.txt/inside.txt"), "\x82\xA2\r\n");
    const test::FolderSnapshot before = Snapshot(folder_);
    form_->Memo1->SetLines({"\x82\xA0"});
    ChooseFolder(*modals_, form_->Button1, Path("lists.txt"));
    EXPECT_EQ(form_->Memo1->Lines(), LineList{"\x82\xA0"});
    EXPECT_EQ(Changes(before, Snapshot(folder_)), Names{});
}

using BadInputStartupTest = FolderFixture;

TEST_F(BadInputStartupTest, TemplateThatIsAFolderIsReportedAndTheWindowOpens) {
    // The window's tests look in the working folder only.
    const std::string kNowhere = NotInWorkingFolderReason();
    const LineList list = {Sjis("あかさ"), "", Sjis("きゃ")};
    for (const std::string_view name : {kHeaderTemplateName, kBodyTemplateName}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(QFile::remove(Path(U(name))));
        ASSERT_TRUE(folder_.mkdir(U(name)));
        const test::FolderSnapshot before = Snapshot(folder_);
        {
            ModalDriver modals;
            ModalDriver::Box atStart;
            modals.WhenMessageBox(atStart, QMessageBox::Ok);
            TForm1 form;
            ShowOnScreen(form);
            // A folder holds no template: the lookup goes on past it and finds none.
            EXPECT_EQ(atStart.text, U("ファイル ") + U(name) + U(" は開けません\n" + kNowhere));
            EXPECT_EQ(atStart.icon, QMessageBox::Critical);
            EXPECT_TRUE(Widget(&form)->isVisible());
            // The make command tries the template again and refuses before its dialog: a UST
            // without the body's lines would have no note lengths.
            form.Memo1->SetLines(list);
            ModalDriver::Box error;
            modals.WhenMessageBox(error, QMessageBox::Ok);
            Click(form.Button3);
            EXPECT_TRUE(modals.AllAnswered());
            EXPECT_EQ(error.text, U("ファイル ") + U(name) + U(" は開けません\n" + kNowhere));
            EXPECT_EQ(Changes(before, Snapshot(folder_)), Names{});
        }
        ASSERT_TRUE(folder_.rmdir(U(name)));
        ASSERT_TRUE(QFile::copy(TestDataPath(name), Path(U(name))));
    }
}

TEST_F(BadInputStartupTest, BinaryTemplatesAreCopiedAsTheyRead) {
    WriteBytes(Path(U(kHeaderTemplateName)), RandomBytes(4096, 11, false));
    WriteBytes(Path(U(kBodyTemplateName)), RandomBytes(4096, 12, true));  // ends at its first NUL
    const LineList header = Load(U(kHeaderTemplateName));
    const LineList body = Load(U(kBodyTemplateName));
    ASSERT_GT(body.Count(), 0u);
    const LineList list = {Sjis("あかさ"), Sjis("きゃきゅ")};
    ModalDriver modals;
    TForm1 form;
    ShowOnScreen(form);
    EXPECT_TRUE(SameLines(*form.HeaderList, header));
    EXPECT_TRUE(SameLines(*form.BodyList, body));
    form.Memo1->SetLines(list);
    modals.WhenFileDialogChoose(Path("out.ust"));
    Click(form.Button3);
    EXPECT_TRUE(modals.AllAnswered());
    EXPECT_TRUE(SameBytes(ReadBytes(Path("out.ust")), UstOf(list, header, body)));
}

class BadInputMakeTest : public FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        if (HasFatalFailure()) return;
        // Long enough that its UST is far larger than any other file the tests write.
        for (int i = 0; i < 1000; ++i) list_.Add(Sjis(i % 2 ? "あかさたな" : "きゃきゅきょ"));
        form_->Memo1->SetLines(list_);
    }

    std::string Expected() const {
        return UstOf(list_, Load(U(kHeaderTemplateName)), Load(U(kBodyTemplateName)));
    }

    LineList list_;
};

TEST_F(BadInputMakeTest, ExistingTargetThatIsOddGetsTheUstOrTheCreateError) {
    const std::string expected = Expected();
    // Far more than one write of the streamed save, so that the file-size limit at half of it
    // cuts the stream half-way, after the first writes went through.
    ASSERT_GT(expected.size(), std::size_t{1} << 18);
    const std::string old = "old content\r\n";
    struct Case {
        int line;
        const char* typed;
        std::function<void()> prepare;
        bool limitFileSize;       // a write that fails midway
        bool asked;               // whether the overwrite question comes: not for a device
        const char* receives;     // the file that gets the UST; none when the make fails
        const char* reason = "";  // the create error's reason line when the make fails
    };
    const Case cases[] = {
        {__LINE__, "links/link.ust",
         [&] {
             ASSERT_TRUE(folder_.mkdir("real"));
             ASSERT_TRUE(folder_.mkdir("links"));
             WriteBytes(Path("real/target.ust"), old);
             ASSERT_EQ(::symlink("../real/target.ust", NativePath("links/link.ust").c_str()), 0);
         },
         false, true, "real/target.ust"},
        // Typed as a name, a device gets the default extension; a link reaches it. A device is
        // written to, not replaced, so nothing is asked, as on the command line.
        {__LINE__, "full.ust",
         [&] { ASSERT_EQ(::symlink("/dev/full", NativePath("full.ust").c_str()), 0); }, false,
         false, nullptr, "ディスクの空きが足りません"},
        {__LINE__, "big.ust", [&] { WriteBytes(Path("big.ust"), old); }, true, true, nullptr,
         "ファイルが大きすぎます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_NO_FATAL_FAILURE(c.prepare());
        const test::FolderSnapshot before = Snapshot(folder_);
        // A driver of the case's own, so that a box that never came is not left armed for the
        // next case.
        ModalDriver modals;
        ModalDriver::Box question;
        ModalDriver::Box error;
        modals.WhenFileDialogChoose(Path(c.typed));
        if (c.asked) modals.WhenMessageBox(question, QMessageBox::Yes);
        if (c.receives == nullptr) modals.WhenMessageBox(error, QMessageBox::Ok);
        {
            std::optional<FileSizeLimit> limit;
            if (c.limitFileSize) limit.emplace(expected.size() / 2);
            Click(form_->Button3);
        }
        EXPECT_TRUE(modals.AllAnswered());
        EXPECT_EQ(question.text, c.asked ? U("ファイルを上書しますか？") : QString());
        if (c.receives) {
            EXPECT_EQ(Changes(before, Snapshot(folder_)),
                      Names{std::string(c.receives) + " changed"});
            EXPECT_TRUE(SameBytes(ReadBytes(Path(c.receives)), expected));
        } else {
            EXPECT_EQ(error.text,
                      U("ファイル ") + Path(c.typed) + U(" を作成できません\n") + U(c.reason));
            EXPECT_EQ(error.icon, QMessageBox::Critical);
            EXPECT_EQ(Changes(before, Snapshot(folder_)), Names{});
        }
        EXPECT_TRUE(SameLines(form_->Memo1->Lines(), list_));
    }
}

TEST_F(BadInputMakeTest, FolderGivenAsTheNameIsOpenedInTheDialog) {
    ASSERT_TRUE(folder_.mkdir("out.ust"));
    const test::FolderSnapshot before = Snapshot(folder_);
    ChooseFolder(*modals_, form_->Button3, Path("out.ust"));
    EXPECT_EQ(Changes(before, Snapshot(folder_)), Names{});
}

TEST_F(BadInputMakeTest, EmptyEditorMakesTheHeaderAndTheTrackEnd) {
    Widget(form_->Memo1)->clear();
    modals_->WhenFileDialogChoose(Path("empty.ust"));
    Click(form_->Button3);
    EXPECT_TRUE(modals_->AllAnswered());
    EXPECT_EQ(ReadBytes(Path("empty.ust")),
              Load(U(kHeaderTemplateName)).Text() + "[#TRACKEND]\r\n");
}

// The error box shows the system's own messages only: a failed allocation says what the command
// line says, and no library's English what() reaches the user.
TEST(ErrorBoxTest, FailuresOtherThanTheProgramsOwnAreShownInJapanese) {
    struct Case {
        int line;
        std::function<void()> handler;
        const char* text;
    };
    const Case cases[] = {
        {__LINE__, [] { throw TovaluneError("ファイル a.txt は開けません"); },
         "ファイル a.txt は開けません"},
        {__LINE__, [] { throw std::bad_alloc(); }, "メモリが足りません"},
        {__LINE__, [] { throw std::length_error("vector::reserve"); },
         "予期しないエラーが発生しました"},
        {__LINE__, [] { throw 42; }, "予期しないエラーが発生しました"},
    };
    TForm window("Form");
    ShowOnScreen(window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ModalDriver modals;
        ModalDriver::Box box;
        modals.WhenMessageBox(box, QMessageBox::Ok);
        CallHandler(window, c.handler);
        EXPECT_TRUE(modals.AllAnswered());
        EXPECT_EQ(box.text, U(c.text));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
    }
}

}  // namespace
}  // namespace tovalune
