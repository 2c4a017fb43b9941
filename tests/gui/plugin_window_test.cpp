// The plugin's window: its caption, and the temporary files it refuses as it starts and again at
// ust作成, leaving them as they were.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <filesystem>

#include "gui_test_support.h"
#include "ui/plugin_window.h"

namespace tovalune {
namespace {

class PluginWindowTest : public FolderFixture {
  protected:
    // The window for the file at name, with the box its start-up shows answered and recorded.
    std::unique_ptr<TForm1> Start(const QString& name, ModalDriver::Box* startBox) {
        // The driver lives only as long as this call, so a test that expects a later box needs one
        // of its own. With a null startBox nothing is armed, and a box at start-up fails the test.
        ModalDriver modals;
        if (startBox != nullptr) modals.WhenMessageBox(*startBox, QMessageBox::Ok);
        auto form = StartPluginWindow(NativePath(name), TemplateSearch{});
        ShowOnScreen(*form);
        // The window is shown first, because its box may come only once the event loop runs.
        EXPECT_TRUE(modals.WaitUntilAllAnswered());
        return form;
    }
};

TEST_F(PluginWindowTest, ShowsTheWindowCaptionedAsThePluginWithAnEmptyEditor) {
    WriteBytes(Path("p.tmp"), "[#SETTING]\r\nTempo=120\r\n[#0000]\r\nLyric=a\r\n");
    const auto form = Start("p.tmp", nullptr);
    EXPECT_EQ(Widget(form.get())->windowTitle(), U("Tovalune ver1.00 – プラグイン"));
    // The editor starts empty: the notes in the given file are not a recording list and are not
    // shown as one.
    EXPECT_EQ(form->Memo1->Lines(), LineList{});
    EXPECT_TRUE(Widget(form->Button3)->isVisible());
    const QString shot = QDir(TOVALUNE_SCREENSHOT_DIR).filePath("plugin-window.png");
    QDir().mkpath(TOVALUNE_SCREENSHOT_DIR);
    ASSERT_TRUE(Widget(form.get())->grab().save(shot, "PNG"));
    // The picture is read back from the disk, so this checks both the saved file and the fixed
    // size of the window.
    EXPECT_EQ(QImage(shot).size(), QSize(514, 268));
}

TEST_F(PluginWindowTest, RefusesFilesThatAreNoPluginFilesAtStartAndAgainAtMake) {
    struct Case {
        int line;
        const char* name;
        std::string bytes;  // none for a file that is not there
        bool exists;
        bool readOnly;
        // Left empty for the read-only row, whose message is worded differently and put together
        // whole in the loop.
        std::string reason;
    };
    const std::string plugin = "[#SETTING]\r\nTempo=120\r\n[#0000]\r\nLyric=a\r\n";
    const Case cases[] = {
        {__LINE__, "missing.tmp", "", false, false, "ファイルがありません"},
        {__LINE__, "ro.tmp", plugin, true, true, ""},
        {__LINE__, "u8.tmp", "\xEF\xBB\xBF" + plugin, true, false,
         "Shift-JIS ではなく BOM のある UTF-8 か UTF-16 のファイルです"},
        {__LINE__, "list.txt", Sjis("あかさ\r\nたなは\r\n"), true, false,
         "「=」のない行があります（ファイル {file} の 1 行目）"},
        {__LINE__, "ini.tmp", "Tempo=120\r\n", true, false,
         "UTAU や OpenUtau のプラグイン用のファイルではありません（[#SETTING] もノートもありませ"
         "ん）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString name = U(c.name);
        const std::string path = NativePath(name);
        if (c.exists) WriteBytes(Path(name), c.bytes);
        if (c.readOnly) QFile::setPermissions(Path(name), QFile::ReadOwner | QFile::ReadGroup);
        std::string expected =
            c.readOnly ? "ファイル " + path + " を作成できません\n読み取り専用のファイルです"
                       : "ファイル " + path + " は開けません\n" + c.reason;
        // Puts the real path in place of each {file}, which is 6 characters long. The search
        // starts over each time and ends because the path itself holds no such mark.
        for (auto at = expected.find("{file}"); at != std::string::npos;
             at = expected.find("{file}"))
            expected.replace(at, 6, path);

        ModalDriver::Box atStart;
        const auto form = Start(name, &atStart);
        EXPECT_EQ(atStart.text.toStdString(), expected);
        EXPECT_EQ(atStart.icon, QMessageBox::Critical);

        // ust作成 tries again, refuses the same way, and the window stays.
        form->Memo1->SetLines({Sjis("あか")});
        ModalDriver modals;
        ModalDriver::Box atMake;
        modals.WhenMessageBox(atMake, QMessageBox::Ok);
        Click(form->Button3);
        EXPECT_TRUE(modals.AllAnswered());
        EXPECT_EQ(atMake.text.toStdString(), expected);
        EXPECT_TRUE(Widget(form.get())->isVisible());
        // ReadBytes answers "<missing>" when there is no file, so the first row also shows that
        // the make command did not create one.
        EXPECT_EQ(ReadBytes(Path(name)), c.exists ? c.bytes : "<missing>");
    }
}

TEST_F(PluginWindowTest, NeedsNoHeaderTemplateSinceTheProjectHasItsOwn) {
    ASSERT_TRUE(QFile::remove(Path("temp_header.txt")));
    const std::string given = "[#SETTING]\r\nTempo=120\r\n[#0000]\r\nLyric=a\r\n";
    WriteBytes(Path("p.tmp"), given);
    // Nothing armed: any box, at start or at ust作成, fails the test.
    const ModalDriver modals;
    // Started directly and not through Start, so that one driver watches from the start-up to the
    // end of the make command.
    const auto form = StartPluginWindow(NativePath("p.tmp"), TemplateSearch{});
    ShowOnScreen(*form);
    form->Memo1->SetLines({Sjis("あか")});
    Click(form->Button3);
    const std::string reply = ReadBytes(Path("p.tmp"));
    // What was given must come back byte for byte at the front, with the new notes following in
    // [#INSERT] sections.
    EXPECT_EQ(reply.substr(0, given.size()), given);
    EXPECT_NE(reply.find("[#INSERT]"), std::string::npos);
    // After a successful make the window closes, while a refusal leaves it open.
    EXPECT_FALSE(Widget(form.get())->isVisible());
}

}  // namespace
}  // namespace tovalune
