// Where the Win32 window of the unpacked zip finds its templates: the templates folder beside the
// program is the one its user edits. Nothing is copied to %APPDATA%, so an edited sample is used
// on the next start; templates the user put in %APPDATA%\tovalune come before the samples.

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/files/template_locator.h"
#include "core/files/utf8_path.h"
#include "tests/support/test_files.h"
#include "tests/window_win32/dialog_answerer.h"
#include "tests/window_win32/win32_window.h"

namespace tovalune::test {
namespace {

namespace fs = std::filesystem;

// APPDATA names folder for the test's length.
class ScopedAppData {
  public:
    explicit ScopedAppData(const fs::path& folder) {
        if (const wchar_t* old = ::_wgetenv(L"APPDATA")) old_ = old;
        ::_wputenv_s(L"APPDATA", folder.wstring().c_str());
    }
    ScopedAppData(const ScopedAppData&) = delete;
    ScopedAppData& operator=(const ScopedAppData&) = delete;
    ~ScopedAppData() { ::_wputenv_s(L"APPDATA", old_.c_str()); }

  private:
    std::wstring old_;  // empty: it was unset, and an empty value unsets it again
};

struct Started {
    LineList header;
    LineList body;
    DialogsSeen seen;
};

// Starts the window as the program at programPath does, from the current folder, and closes it.
Started Start(const fs::path& programPath) {
    Started started;
    const DialogAnswers answers;
    {
        const DialogAnswerer answerer(answers, started.seen);
        Win32Window window(
            std::make_unique<TForm1>(DefaultTemplateSearch(Utf8FromPath(programPath))));
        Win32Window::Pump();
        started.header = *window.Form().HeaderList;
        started.body = *window.Form().BodyList;
    }
    return started;
}

TEST(Win32TemplateLookup, TheSamplesBesideTheProgramAreEditedInPlaceAndNothingGoesToAppData) {
    const TempFolder scratch;
    const fs::path program = scratch.Path() / PathFromUtf8("ツール") / "tovalune.exe";
    const fs::path samples = program.parent_path() / "templates";
    const fs::path appData = scratch.Path() / "AppData" / "Roaming";
    const fs::path work = scratch.Path() / "work";
    for (const fs::path& folder : {samples, appData, work}) fs::create_directories(folder);
    WriteBytes(samples / "temp_header.txt", "[#SETTING]\r\nTempo=120.00\r\n");
    WriteBytes(samples / "temp_body.txt", "Length=480\r\n");
    const ScopedAppData appDataIs(appData);
    const CurrentFolder current(work);

    const Started first = Start(program);
    EXPECT_TRUE(first.seen.errorBoxes.empty());
    EXPECT_EQ(first.header, (LineList{"[#SETTING]", "Tempo=120.00"}));
    EXPECT_TRUE(NamesIn(appData).empty()) << "a first start wrote to %APPDATA%";

    // The user edits the sample they see, beside the program.
    WriteBytes(samples / "temp_header.txt", "[#SETTING]\r\nTempo=77\r\n");
    const Started second = Start(program);
    EXPECT_TRUE(second.seen.errorBoxes.empty());
    EXPECT_EQ(second.header, (LineList{"[#SETTING]", "Tempo=77"}));
    EXPECT_EQ(second.body, LineList{"Length=480"});
    EXPECT_TRUE(NamesIn(appData).empty()) << "a second start wrote to %APPDATA%";

    // A template the user put in %APPDATA%\tovalune is theirs and comes first; the other one
    // still comes from beside the program.
    fs::create_directories(appData / "tovalune");
    WriteBytes(appData / "tovalune" / "temp_body.txt", "Length=960\r\n");
    const Started third = Start(program);
    EXPECT_EQ(third.header, (LineList{"[#SETTING]", "Tempo=77"}));
    EXPECT_EQ(third.body, LineList{"Length=960"});
    EXPECT_EQ(NamesIn(appData / "tovalune"), std::vector<std::string>{"temp_body.txt"});
}

}  // namespace
}  // namespace tovalune::test
