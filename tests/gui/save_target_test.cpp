// What the make command does with a save target that is not a plain writable file: a read-only
// file or the list opened is refused before any question and kept, a dangling link or a FIFO is
// written through without asking, a name that asks for a folder creates nothing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "gui_test_support.h"
#include "tests/support/save_target_cases.h"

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

// A folder's names with each regular file's bytes, read without opening a FIFO (which would wait
// for a writer).
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string content = "not a file";
        if (entry.is_symlink()) {
            content = "link to " + fs::read_symlink(entry).string();
        } else if (entry.is_regular_file()) {
            content = ReadBytes(QString::fromStdString(entry.path().string()));
        }
        contents[entry.path().filename().string()] = content;
    }
    return contents;
}

// The table the command line's make is held to, through the window: the same targets are
// written, asked about or refused alike (the question answered No here, as --force not given).
TEST_F(SaveTargetTest, EachTargetIsTakenAsTheSharedLookFindsIt) {
    const std::filesystem::path folder = NativePath(".");
    WriteBytes(Path("list.txt"), Sjis("あ\r\n"));
    form_->OpenList(NativePath("list.txt"));
    for (const test::SaveTargetCase& c : test::SaveTargetCases()) {
        SCOPED_TRACE(c.line);
        c.prepare(folder);
        const std::string path = NativePath(QString::fromStdString(c.target));
        const int reader = std::filesystem::is_fifo(path)
                               ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                               : -1;
        const auto before = Contents(folder);
        ModalDriver modals;
        ModalDriver::Box box;
        modals.WhenFileDialogChoose(Path(QString::fromStdString(c.target)));
        if (c.found == test::Found::file) modals.WhenMessageBox(box, QMessageBox::No);
        if (c.found == test::Found::refused) modals.WhenMessageBox(box, QMessageBox::Ok);
        Click(form_->Button3);
        EXPECT_TRUE(modals.AllAnswered());  // and no other box came
        std::string received;
        if (reader >= 0) {
            char buffer[4096];
            for (ssize_t got; (got = ::read(reader, buffer, sizeof buffer)) > 0;) {
                received.append(buffer, static_cast<std::size_t>(got));
            }
            ::close(reader);
        }
        switch (c.found) {
            case test::Found::missing:
                EXPECT_TRUE(ReadBytes(QString::fromStdString(path)).ends_with("[#TRACKEND]\r\n"));
                break;
            case test::Found::file:
                EXPECT_EQ(box.text, U("ファイルを上書しますか？"));
                EXPECT_EQ(Contents(folder), before);
                break;
            case test::Found::inPlace:
                if (reader >= 0) {
                    EXPECT_TRUE(received.ends_with("[#TRACKEND]\r\n")) << received;
                }
                EXPECT_EQ(Contents(folder), before);
                break;
            case test::Found::refused:
                EXPECT_EQ(box.text, U("ファイル ") + Path(QString::fromStdString(c.target)) +
                                        U(" を作成できません\n") + U(c.reason));
                EXPECT_EQ(Contents(folder), before);
                break;
        }
    }
}

TEST_F(SaveTargetTest, ListOpenedIsRefusedAsMakeRefusesItBeforeAnyQuestion) {
    WriteBytes(Path("list.txt"), Sjis("あ\r\nい\r\n"));
    ASSERT_EQ(::symlink("list.txt", NativePath("link.ust").c_str()), 0);
    form_->OpenList(NativePath("list.txt"));
    for (const char* typed : {"list.txt", "link.ust"}) {
        SCOPED_TRACE(typed);
        ModalDriver::Box error;
        modals_->WhenFileDialogChoose(Path(typed));
        modals_->WhenMessageBox(error, QMessageBox::Ok);  // at once: no question comes first
        Click(form_->Button3);
        EXPECT_TRUE(modals_->AllAnswered());
        EXPECT_EQ(error.text, U("ファイル ") + Path(typed) +
                                  U(" を作成できません\n録音リストと同じファイルです"));
        EXPECT_EQ(ReadBytes(Path("list.txt")), Sjis("あ\r\nい\r\n"));
        EXPECT_TRUE(QFileInfo(Path("link.ust")).isSymLink());
    }
}

TEST_F(SaveTargetTest, FifoIsWrittenWithoutAQuestionAsOnTheCommandLine) {
    form_->Memo1->SetLines({Sjis("あ")});
    ASSERT_EQ(::mkfifo(NativePath("fifo.ust").c_str(), 0600), 0);
    // Held open for reading first, so that the window's open does not wait for a reader; the UST
    // of one note fits the pipe's buffer.
    const int reader = ::open(NativePath("fifo.ust").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    modals_->WhenFileDialogChoose(Path("fifo.ust"));
    Click(form_->Button3);
    EXPECT_TRUE(modals_->AllAnswered());  // no question, no error box
    std::string received;
    char buffer[4096];
    for (ssize_t got; (got = ::read(reader, buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(reader);
    EXPECT_TRUE(received.starts_with("[#VERSION]")) << received;
    EXPECT_TRUE(received.ends_with("[#TRACKEND]\r\n")) << received;
    EXPECT_EQ(folder_.entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);
}

TEST_F(SaveTargetTest, NameEndingInASlashAsksForAFolderAndCreatesNothing) {
    form_->Memo1->SetLines({Sjis("あ")});
    const QStringList before = folder_.entryList(QDir::AllEntries | QDir::Hidden);
    ModalDriver::Box error;
    modals_->WhenFileDialogChoose(Path("new.ust/"));
    modals_->WhenMessageBox(error, QMessageBox::Ok);
    Click(form_->Button3);
    EXPECT_TRUE(modals_->AllAnswered());
    // The dialog hands on a name inside the folder asked for ("new.ust/.ust" with Qt's default
    // suffix): still no file named new.ust may appear.
    EXPECT_TRUE(form_->SD->FileName().starts_with(NativePath("new.ust/"))) << form_->SD->FileName();
    EXPECT_EQ(error.text, U("ファイル ") + form_->SD->FileName().c_str() +
                              U(" を作成できません\nフォルダーがありません"));
    EXPECT_EQ(folder_.entryList(QDir::AllEntries | QDir::Hidden), before);
}

}  // namespace
}  // namespace tovalune
