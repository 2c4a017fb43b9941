/*
 * Checks how templates are found, loaded and copied, with real files in a scratch folder. A search
 * tries the current working folder first, then the user folder and the installed folder that a
 * TemplateSearch carries. Places builds all three and makes its working folder the current one,
 * while ScopedEnv sets the variables from which the default folders are worked out. Both change
 * state of the whole process, so these tests cannot run side by side in threads of one process.
 * The last tests cover seeding, which copies installed samples to the user folder.
 */
#include "core/files/template_locator.h"

#include <stdlib.h>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/files/file_error.h"
#include "core/files/utf8_path.h"
#include "tests/support/test_preamble.h"

namespace tovalune {
namespace {

namespace fs = std::filesystem;

using ::testing::StartsWith;

constexpr const char* kHeader = "temp_header.txt";
constexpr const char* kBody = "temp_body.txt";

// Sets (or, with nullopt, removes) one environment variable for the test's length.
class ScopedEnv {
  public:
    // The old value is copied into a string before Put runs, because the pointer from getenv may
    // no longer be valid once the environment changes.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = ::getenv(name)) old_ = old;
        Put(value);
    }
    // A copy would put the old value back a second time, possibly over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() { Put(old_); }

  private:
    void Put(const std::optional<std::string>& value) {
#ifdef _WIN32
        ::_putenv_s(name_, value ? value->c_str() : "");  // an empty value removes it
#else
        // The 1 makes setenv replace an existing value; with 0 a variable already set would keep
        // its old one. An empty string is set as such here, which is not the same as removing the
        // variable.
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
#endif
    }
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    // Stays nullopt when the variable was not set, and the destructor then removes it instead of
    // leaving it empty.
    std::optional<std::string> old_;
};

// A working folder, a user folder and an installed folder side by side in one scratch folder.
// The test runs from inside the working folder while the object lives.
struct Places {
    // The folders have to exist before working is filled, since the process cannot step into a
    // folder that is not there.
    Places() {
        fs::create_directories(work);
        fs::create_directories(user);
        fs::create_directories(installed);
        working.emplace(work);
    }
    Places(const Places&) = delete;
    Places& operator=(const Places&) = delete;

    // Carries only two of the three places: the working folder is never passed, as the search
    // takes it from the process.
    TemplateSearch Search() const { return {user.string(), installed.string()}; }

    // Must stay the first member: the three paths below are initialised from it, and members are
    // initialised in the order of their declaration.
    TempFolder scratch;
    fs::path work = scratch.Path() / "work";
    fs::path user = scratch.Path() / "config" / "tovalune";
    fs::path installed = scratch.Path() / "share" / "tovalune" / "templates";
    std::optional<test::WorkingFolder> working;  // last: it goes first
};

// Powers of two, so that a set of places fits in one int: inWork | inUser is 3, and 0 means that
// no place holds the file.
enum Place { inWork = 1, inUser = 2, inInstalled = 4 };

TEST(TemplateLocator, FindsEachTemplateInTheFirstPlaceThatHoldsIt) {
    struct Case {
        int line;
        int headerIn;  // the places (a sum of Place) holding the header
        int bodyIn;
        // A single place, not a sum: the one that should win, or nullopt when the template is
        // nowhere.
        std::optional<Place> headerFrom;
        std::optional<Place> bodyFrom;
    };
    const Case cases[] = {
        {__LINE__, inWork | inUser | inInstalled, inWork | inUser | inInstalled, inWork, inWork},
        {__LINE__, inUser | inInstalled, inUser | inInstalled, inUser, inUser},
        {__LINE__, inInstalled, inInstalled, inInstalled, inInstalled},
        {__LINE__, inWork | inInstalled, inWork | inInstalled, inWork, inWork},
        {__LINE__, 0, 0, std::nullopt, std::nullopt},
        // Each file on its own: one place holds one template, another the other.
        {__LINE__, inWork, inUser, inWork, inUser},
        {__LINE__, inInstalled, inWork | inUser, inInstalled, inWork},
        {__LINE__, inUser, inInstalled, inUser, inInstalled},
        {__LINE__, inWork, 0, inWork, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // New folders for each row, so that files written for one row cannot be found in the next.
        const Places places;
        // Writes the file into each place whose bit is set. The bytes play no part in this test,
        // which compares only the paths returned.
        const auto put = [&](int where, const char* name) {
            if (where & inWork) WriteBytes(places.work / name, "w");
            if (where & inUser) WriteBytes(places.user / name, "u");
            if (where & inInstalled) WriteBytes(places.installed / name, "i");
        };
        put(c.headerIn, kHeader);
        put(c.bodyIn, kBody);
        // Turns the winning place into the string FindTemplate should return. With the header in
        // inInstalled and the body in inWork | inUser, the header gives the full installed path
        // and the body just temp_body.txt.
        const auto expected = [&](std::optional<Place> from,
                                  const char* name) -> std::optional<std::string> {
            if (!from) return std::nullopt;
            if (*from == inWork)
                return name;  // the bare name, so messages about it stay as they were
            return ((*from == inUser ? places.user : places.installed) / name).string();
        };
        EXPECT_EQ(FindTemplate(places.Search(), kHeader), expected(c.headerFrom, kHeader));
        EXPECT_EQ(FindTemplate(places.Search(), kBody), expected(c.bodyFrom, kBody));
    }
}

#ifndef _WIN32  // POSIX only: symbolic links, which Windows users may not make
// The name exists in all three places, but only the last is a readable file. The search has to
// pass over the folder and the link instead of stopping at the first entry of that name.
TEST(TemplateLocator, AFolderOrADanglingLinkOfTheNameHoldsNoTemplate) {
    const Places places;
    fs::create_directory(places.work / kHeader);
    // Nothing creates "nowhere", so the link has no target.
    fs::create_symlink(places.scratch.Path() / "nowhere", places.user / kHeader);
    WriteBytes(places.installed / kHeader, "i");
    EXPECT_EQ(FindTemplate(places.Search(), kHeader), (places.installed / kHeader).string());
}
#endif

TEST(TemplateLocator, AnUnsetFolderIsNotSearched) {
    const Places places;
    WriteBytes(places.installed / kBody, "i");
    EXPECT_EQ(FindTemplate({"", places.installed.string()}, kBody),
              (places.installed / kBody).string());
    // The body still lies in the installed folder, so nullopt shows that a folder left out of the
    // search is not looked into.
    EXPECT_EQ(FindTemplate({places.user.string(), ""}, kBody), std::nullopt);
}

// The two copies differ, so the lines show that the user folder came before the installed one. CR
// LF and a lone LF both end a line, and the break at the end adds no empty line.
TEST(TemplateLocator, LoadTemplateReadsTheFoundFileByTheReadingRules) {
    const Places places;
    WriteBytes(places.user / kBody, "Length=480\r\nIntensity=100\n");
    WriteBytes(places.installed / kBody, "Length=1\r\n");
    LineList body;
    LoadTemplate(body, places.Search(), kBody);
    EXPECT_EQ(body, (LineList{"Length=480", "Intensity=100"}));
}

TEST(TemplateLocator, LoadTemplateNamesTheBareNameAndTheFoldersWhenNoPlaceHoldsIt) {
    const Places places;
    // The installed folder holds the body while the header is asked for, so a folder that exists
    // but lacks this one name still counts as a miss.
    WriteBytes(places.installed / kBody, "x");
    const TemplateSearch both = places.Search();
    // Read after Places has changed the current folder, so it names the scratch working folder
    // that the message should show.
    const std::string working = "テンプレートが作業フォルダー " + fs::current_path().string();
    const std::string folders =
        working + " にも " + both.userFolder + " にも " + both.installedFolder + " にもありません";
    struct Case {
        int line;
        TemplateSearch search;
        // The command-line option the advice mentions as another way to give the file; without one
        // the advice speaks of folders only.
        std::string option;
        std::string reason;
    };
    // The message lists just the folders that were searched. With none but the working folder
    // left, the advice names that folder instead of saying "one of these".
    const Case cases[] = {
        {__LINE__, both, "", folders + "（このどれかのフォルダーに置くと使えます）"},
        {__LINE__, both, "--header",
         folders + "（このどれかのフォルダーに置くか、--header でファイルを指定してください）"},
        {__LINE__,
         {"", both.installedFolder},
         "",
         working + " にも " + both.installedFolder +
             " にもありません（このどれかのフォルダーに置くと使えます）"},
        {__LINE__, {}, "", working + " にありません（作業フォルダーに置くと使えます）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Starts with a line of its own, so that the check after the throw can tell an untouched
        // list from one that was cleared or partly filled.
        LineList header{"kept"};
        // Each of the two matchers calls the lambda itself, so the load runs more than once here.
        // The first checks the whole message, the second that Path() is the bare name.
        EXPECT_THAT([&] { LoadTemplate(header, c.search, kHeader, c.option); },
                    AllOf(ThrowsMessage<FileOpenError>(
                              StrEq("ファイル temp_header.txt は開けません\n" + c.reason)),
                          Throws<FileOpenError>(Property(&FileOpenError::Path, kHeader))));
        EXPECT_EQ(header, LineList{"kept"});
    }
}

#ifndef _WIN32  // the XDG folders; Windows has its own test below
// The installed folder is worked out from the program's path: the bin folder is swapped for
// share/tovalune/templates, so /opt/tv/bin/tovalune-cli gives /opt/tv/share/tovalune/templates.
// The test creates none of these folders, as only the strings are compared.
TEST(DefaultTemplateSearch, TakesTheUserFolderFromTheEnvironmentAndTheSamplesBesideTheProgram) {
    struct Case {
        int line;
        std::optional<std::string> xdgConfigHome;
        std::optional<std::string> home;
        std::string executable;
        std::string userFolder;
        std::string installedFolder;
    };
    const Case cases[] = {
        {__LINE__, "/x/conf", "/home/u", "/usr/bin/tovalune", "/x/conf/tovalune",
         "/usr/share/tovalune/templates"},
        {__LINE__, std::nullopt, "/home/u", "/opt/tv/bin/tovalune-cli", "/home/u/.config/tovalune",
         "/opt/tv/share/tovalune/templates"},
        // An empty or relative XDG_CONFIG_HOME is to be ignored by the XDG rules.
        {__LINE__, "", "/home/u", "/usr/bin/tovalune", "/home/u/.config/tovalune",
         "/usr/share/tovalune/templates"},
        {__LINE__, "conf", "/home/u", "/usr/bin/tovalune", "/home/u/.config/tovalune",
         "/usr/share/tovalune/templates"},
        {__LINE__, "/x/conf", std::nullopt, "/usr/bin/tovalune", "/x/conf/tovalune",
         "/usr/share/tovalune/templates"},
        {__LINE__, std::nullopt, std::nullopt, "/usr/bin/tovalune", "",
         "/usr/share/tovalune/templates"},
        {__LINE__, std::nullopt, "", "/usr/bin/tovalune", "", "/usr/share/tovalune/templates"},
        // A staged install (DESTDIR) finds its own samples, not the system's.
        {__LINE__, std::nullopt, "/home/u", "/tmp/stage/usr/bin/tovalune",
         "/home/u/.config/tovalune", "/tmp/stage/usr/share/tovalune/templates"},
        {__LINE__, std::nullopt, "/home/u", "", "/home/u/.config/tovalune", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Both variables are set or removed in every row, so that the settings of whoever runs the
        // tests cannot leak into a result. They are put back at the end of the row.
        const ScopedEnv xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
        const ScopedEnv home("HOME", c.home);
        const TemplateSearch search = DefaultTemplateSearch(c.executable);
        EXPECT_EQ(search.userFolder, c.userFolder);
        EXPECT_EQ(search.installedFolder, c.installedFolder);
    }
}
#else
// Here the samples lie in a templates folder right beside the program, with no step up to a
// parent. A missing or relative APPDATA gives no user folder at all, as there is no second
// variable to fall back on.
TEST(DefaultTemplateSearch, TakesTheUserFolderFromAppDataAndTheSamplesFromBesideTheProgram) {
    struct Case {
        int line;
        std::optional<std::string> appData;
        std::string executable;
        std::string userFolder;
        std::string installedFolder;
    };
    const Case cases[] = {
        {__LINE__, "C:\\Users\\u\\AppData\\Roaming", "C:\\Tools\\Tovalune\\tovalune-cli.exe",
         "C:\\Users\\u\\AppData\\Roaming\\tovalune", "C:\\Tools\\Tovalune\\templates"},
        {__LINE__, "C:\\Users\\たろう\\AppData\\Roaming", "D:\\ツール\\tovalune-cli.exe",
         "C:\\Users\\たろう\\AppData\\Roaming\\tovalune", "D:\\ツール\\templates"},
        {__LINE__, std::nullopt, "C:\\T\\tovalune-cli.exe", "", "C:\\T\\templates"},
        {__LINE__, "Roaming", "C:\\T\\tovalune-cli.exe", "", "C:\\T\\templates"},
        {__LINE__, "C:\\Users\\u\\AppData\\Roaming", "", "C:\\Users\\u\\AppData\\Roaming\\tovalune",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScopedEnv appData("APPDATA", c.appData);
        const TemplateSearch search = DefaultTemplateSearch(c.executable);
        EXPECT_EQ(search.userFolder, c.userFolder);
        EXPECT_EQ(search.installedFolder, c.installedFolder);
    }
}
#endif

TEST(ExecutablePath, IsThisTestProgram) {
    // The argument is a name that must not come back: the checks below want the absolute path of
    // the running program. They also tie this test to the name of the test binary.
    const fs::path self = PathFromUtf8(ExecutablePath("ignored"));
    EXPECT_TRUE(self.is_absolute()) << self;
#ifdef _WIN32
    EXPECT_EQ(self.filename(), "core_tests.exe");
#else
    EXPECT_EQ(self.filename(), "core_tests");
#endif
    EXPECT_TRUE(fs::is_regular_file(self)) << self;
}

TEST(TemplateLocator, SeedingCopiesTheSamplesOnlyWhenNoTemplateIsAtHandAndNeverReplacesOne) {
    struct Case {
        int line;
        std::vector<std::string> workHolds;
        std::vector<std::string> userHolds;
        bool copied;
        // In the order NamesIn lists them, with temp_body.txt before temp_header.txt; the vectors
        // are compared element by element.
        std::vector<std::string> userFolderAfter;
    };
    // One template in either the working or the user folder is enough to stop the copying. In the
    // third row the user has only the body, and the missing header is not added.
    const Case cases[] = {
        {__LINE__, {}, {}, true, {kBody, kHeader}},
        {__LINE__, {kHeader}, {}, false, {}},
        {__LINE__, {}, {kBody}, false, {kBody}},
        {__LINE__, {kHeader, kBody}, {kHeader, kBody}, false, {kBody, kHeader}},
    };
    // CR LF here, a lone LF in the body and bytes above 0x7F: a copy that converted line ends or
    // text would not match byte for byte.
    const std::string header = "[#SETTING]\r\nTempo=120.00\r\n\x83\x65\x83\x58\x83\x67";
    const std::string body = "Length=480\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Places places;
        WriteBytes(places.installed / kHeader, header);
        WriteBytes(places.installed / kBody, body);
        // "mine" differs from both samples, so a replaced file would show when it is read back.
        for (const std::string& name : c.workHolds) WriteBytes(places.work / name, "mine");
        for (const std::string& name : c.userHolds) WriteBytes(places.user / name, "mine");

        EXPECT_EQ(SeedUserTemplates(places.Search(), {kHeader, kBody}), c.copied);
        EXPECT_EQ(NamesIn(places.user), c.userFolderAfter);
        for (const std::string& name : c.userHolds) {
            EXPECT_EQ(ReadBytes(places.user / name), "mine") << name;
        }
        if (c.copied) {
            EXPECT_EQ(ReadBytes(places.user / kHeader), header);
            EXPECT_EQ(ReadBytes(places.user / kBody), body);
        }
    }
}

TEST(TemplateLocator, SeedingCreatesTheUserFolderAndCopiesWhatIsInstalled) {
    const Places places;
    // Neither this folder nor its parents home and .config exist yet, so seeding has to create the
    // whole chain.
    const fs::path fresh = places.scratch.Path() / "home" / ".config" / "tovalune";
    WriteBytes(places.installed / kBody, "Length=480\r\n");
    // Only the body is installed, yet the result is true: a sample that is missing is left out and
    // does not stop the others.
    EXPECT_TRUE(SeedUserTemplates({fresh.string(), places.installed.string()}, {kHeader, kBody}));
    EXPECT_EQ(NamesIn(fresh), std::vector<std::string>{kBody});
    // The body copied by the first call now counts as a template at hand, so a second call copies
    // nothing.
    EXPECT_FALSE(SeedUserTemplates({fresh.string(), places.installed.string()}, {kHeader, kBody}));
}

TEST(TemplateLocator, SeedingDoesNothingWithoutBothFolders) {
    const Places places;
    WriteBytes(places.installed / kBody, "x");
    EXPECT_FALSE(SeedUserTemplates({"", places.installed.string()}, {kBody}));
    EXPECT_FALSE(SeedUserTemplates({places.user.string(), ""}, {kBody}));
    EXPECT_TRUE(NamesIn(places.user).empty());
}

TEST(TemplateLocator, SeedingThatCannotCreateTheUserFolderNamesTheFileItWouldHaveWrittenAndWhy) {
    const Places places;
    WriteBytes(places.installed / kHeader, "x");
    // A plain file stands where the path needs a folder, so creating the user folder below it has
    // to fail.
    WriteBytes(places.scratch.Path() / "plain", "a file, not a folder");
    const fs::path blocked = places.scratch.Path() / "plain" / "tovalune";
    // The error should carry the path of the template that was to be written, not that of the
    // folder that could not be made.
    const std::string target = (blocked / kHeader).string();
    EXPECT_THAT(
        [&] {
            SeedUserTemplates({blocked.string(), places.installed.string()}, {kHeader});
        },
        Throws<FileCreateError>(AllOf(
            Property(&FileCreateError::Path, target),
            Property(&FileCreateError::what,
                     StrEq("ファイル " + target +
                           " を作成できません\nパスの途中にフォルダーでないものがあります")))));
}

}  // namespace
}  // namespace tovalune
