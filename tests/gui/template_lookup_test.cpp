// Where the window finds its templates: the working folder, the user's template folder, the
// installed ones, each template on its own; the user's folder seeded on a first start.

#include <gtest/gtest.h>

#include <filesystem>

#include <QDir>
#include <QFile>

#include "core/files/executable_path.h"
#include "core/reclist/boin_table.h"
#include "gui_test_support.h"
#include "ust/ust_builder.h"

namespace tovalune {
namespace {

// Whether a case's "h" (header), "b" (body) or "hb" names the template.
bool Names(std::string_view which, std::string_view name) {
    return which.find(name == kHeaderTemplateName ? 'h' : 'b') != std::string_view::npos;
}

class TemplateLookupTest : public FolderFixture {
  protected:
    void SetUp() override {
        FolderFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(QFile::remove(Path(U(kHeaderTemplateName))));
        ASSERT_TRUE(QFile::remove(Path(U(kBodyTemplateName))));
        // Never the user's own templates.
        config_ =
            std::make_unique<ScopedEnvironment>("XDG_CONFIG_HOME", NativePath("config").c_str());
    }
    void TearDown() override {
        config_.reset();
        FolderFixture::TearDown();
    }

    // The search the program makes, with the installed templates in the test's own folder:
    // the build tree has none.
    TemplateSearch Search() const {
        TemplateSearch search = DefaultTemplateSearch(ExecutablePath(nullptr));
        search.installedFolder = NativePath("installed");
        return search;
    }

    // Writes the templates named in which ("h" header, "b" body) into folder, each saying
    // where it is.
    void Place(const QString& folder, const char* which, const char* where) {
        ASSERT_TRUE(QDir().mkpath(folder));
        const std::string from(where);
        if (Names(which, kHeaderTemplateName)) {
            WriteBytes(QDir(folder).filePath(U(kHeaderTemplateName)), "header " + from + "\r\n");
        }
        if (Names(which, kBodyTemplateName)) {
            WriteBytes(QDir(folder).filePath(U(kBodyTemplateName)), "body " + from + "\r\n");
        }
    }

    std::unique_ptr<ScopedEnvironment> config_;
};

TEST_F(TemplateLookupTest, EachTemplateComesFromTheFirstPlaceThatHoldsIt) {
    struct Case {
        int line;
        const char* working;
        const char* user;
        const char* installed;
        const char* header;  // where each is read from; null when start-up fails there
        const char* body;
        const char* userAfter;  // what the user folder holds afterwards
    };
    const Case cases[] = {
        {__LINE__, "hb", "hb", "hb", "working", "working", "hb"},
        {__LINE__, "", "hb", "hb", "user", "user", "hb"},
        {__LINE__, "h", "b", "hb", "working", "user", "b"},
        // A first start: the installed ones are copied for the user to edit, and read there.
        {__LINE__, "", "", "hb", "installed", "installed", "hb"},
        // The user has a template of their own: nothing is copied beside it.
        {__LINE__, "", "h", "hb", "user", "installed", "h"},
        {__LINE__, "b", "", "hb", "installed", "working", ""},
        {__LINE__, "", "", "b", nullptr, nullptr, "b"},
        {__LINE__, "", "", "", nullptr, nullptr, ""},
    };
    const QString user = Path("config/tovalune");
    ASSERT_EQ(Search().userFolder, QFile::encodeName(user).toStdString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_NO_FATAL_FAILURE(Place(folder_.path(), c.working, "working"));
        ASSERT_NO_FATAL_FAILURE(Place(user, c.user, "user"));
        ASSERT_NO_FATAL_FAILURE(Place(Path("installed"), c.installed, "installed"));
        {
            ModalDriver modals;
            ModalDriver::Box box;
            if (c.header == nullptr) modals.WhenMessageBox(box, QMessageBox::Ok);
            TForm1 form(Search());
            ShowOnScreen(form);
            if (c.header != nullptr) {
                EXPECT_EQ(*form.HeaderList, LineList{"header " + std::string(c.header)});
                EXPECT_EQ(*form.BodyList, LineList{"body " + std::string(c.body)});
            } else {
                // Found nowhere: the bare name, then every folder looked in.
                EXPECT_EQ(box.text, U("ファイル temp_header.txt は開けません\n"
                                      "テンプレートが作業フォルダー " +
                                      std::filesystem::current_path().string() + " にも " +
                                      Search().userFolder + " にも " + Search().installedFolder +
                                      " にもありません（このどれかのフォルダーに置くと使えます）"));
            }
        }
        QStringList userAfter;
        for (const std::string_view name : {kBodyTemplateName, kHeaderTemplateName}) {
            if (!Names(c.userAfter, name)) continue;
            userAfter << U(name);
            // A copy is the installed file byte for byte; the user's own files stay theirs.
            const std::string from = Names(c.user, name) ? " user" : " installed";
            const std::string kind = name == kBodyTemplateName ? "body" : "header";
            EXPECT_EQ(ReadBytes(QDir(user).filePath(U(name))), kind + from + "\r\n");
        }
        EXPECT_EQ(QDir(user).entryList(QDir::Files, QDir::Name), userAfter);
        for (const std::string_view name : {kHeaderTemplateName, kBodyTemplateName}) {
            QFile::remove(Path(U(name)));
        }
        ASSERT_TRUE(QDir(Path("config")).removeRecursively());
        ASSERT_TRUE(QDir(Path("installed")).removeRecursively());
    }
}

TEST_F(TemplateLookupTest, FailedFirstCopyIsReportedAndTheInstalledTemplatesAreRead) {
    // The user's configuration folder is a file, so no template folder can be made in it.
    WriteBytes(Path("config"), "");
    ASSERT_NO_FATAL_FAILURE(Place(Path("installed"), "hb", "installed"));
    ModalDriver modals;
    ModalDriver::Box box;
    modals.WhenMessageBox(box, QMessageBox::Ok);
    TForm1 form(Search());
    ShowOnScreen(form);
    EXPECT_TRUE(modals.AllAnswered());
    EXPECT_TRUE(box.text.startsWith(U("ファイル ") + Path("config/tovalune/temp_header.txt") +
                                    U(" を作成できません")))
        << box.text.toStdString();
    EXPECT_EQ(*form.HeaderList, LineList{"header installed"});
    EXPECT_EQ(*form.BodyList, LineList{"body installed"});
}

TEST_F(TemplateLookupTest, Utf8TemplateIsUsedAsItsShiftJisForm) {
    // "Project=あ" in UTF-8 with a byte-order mark, and a body in UTF-8 without one.
    WriteBytes(Path(U(kHeaderTemplateName)), "\xEF\xBB\xBF[#SETTING]\r\nProject=\xE3\x81\x82\r\n");
    WriteBytes(Path(U(kBodyTemplateName)), "Length=480\r\nFlags=\xE3\x81\x84\r\n");
    const LineList header = {"[#SETTING]", "Project=" + Sjis("あ")};
    const LineList body = {"Length=480", "Flags=" + Sjis("い")};
    ModalDriver modals;
    TForm1 form(Search());
    ShowOnScreen(form);
    EXPECT_EQ(*form.HeaderList, header);
    EXPECT_EQ(*form.BodyList, body);

    const LineList list = {Sjis("かき")};
    form.Memo1->SetLines(list);
    modals.WhenFileDialogChoose(Path("out.ust"));
    Click(form.Button3);
    EXPECT_TRUE(modals.AllAnswered());
    TBoinTable table;
    FillBoinTable(table);
    EXPECT_EQ(ReadBytes(Path("out.ust")), BuildUst(list, {}, header, body, table).Text());
}

}  // namespace
}  // namespace tovalune
