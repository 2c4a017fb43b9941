// The look before a save on every system: the kinds of target both have, and the inputs it
// refuses by any name (the links, FIFOs and terminals of POSIX systems are in platform/).

#include "core/files/save_target.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/file_error.h"
#include "tests/support/save_target_found.h"
#include "tests/support/test_files.h"

namespace tovalune {
namespace {

namespace fs = std::filesystem;
using test::NamesIn;
using test::TempFolder;
using test::WriteBytes;

// Each row pairs a path with the text test::FoundAt gives for it: a short word where the target is
// accepted, the whole message where it is refused.
TEST(SaveTargetTest, TargetIsFoundAsWhatStandsThereAndInputsAreRefused) {
    const TempFolder folder;
    WriteBytes(folder.File("list.txt"), "list\r\n");
    WriteBytes(folder.File("header.txt"), "header\r\n");
    WriteBytes(folder.File("old.ust"), "old\r\n");
    WriteBytes(folder.File("ro.ust"), "old\r\n");
    // fs::permissions replaces the whole mode by default, so naming owner_read alone takes write
    // permission away.
    fs::permissions(folder.File("ro.ust"), fs::perms::owner_read);  // the read-only attribute
    fs::create_directory(folder.File("folder"));
    // A second name for the same file. Comparing the text of the paths cannot tell that hard.ust
    // is the recording list, yet it has to be refused just as list.txt is.
    fs::create_hard_link(folder.File("list.txt"), folder.File("hard.ust"));
    // The fault stored with each input chooses the words of the refusal, so a mix-up between list
    // and header shows in the expected messages below.
    const std::vector<InputFile> inputs = {{folder.File("list.txt"), FileFault::recordingList},
                                           {folder.File("header.txt"), FileFault::headerTemplate}};
    // Builds a refusal with its reason on a second line. The empty path in the last row is refused
    // with the first line alone, so that row spells its message out.
    const auto refused = [](const std::string& path, const std::string& reason) {
        return "ファイル " + path + " を作成できません\n" + reason;
    };
#ifdef _WIN32
    const std::string device = "NUL";
#else
    const std::string device = "/dev/null";
#endif
    const struct {
        int line;
        std::string path;
        std::string found;
    } cases[] = {
        {__LINE__, folder.File("new.ust"), "missing"},
        {__LINE__, folder.File("old.ust"), "file"},
        {__LINE__, device, "in place"},
        {__LINE__, folder.File("ro.ust"),
         refused(folder.File("ro.ust"), "読み取り専用のファイルです")},
        {__LINE__, folder.File("list.txt"),
         refused(folder.File("list.txt"), "録音リストと同じファイルです")},
        {__LINE__, folder.File("hard.ust"),
         refused(folder.File("hard.ust"), "録音リストと同じファイルです")},
        {__LINE__, folder.File("header.txt"),
         refused(folder.File("header.txt"), "ヘッダーのテンプレートと同じファイルです")},
        {__LINE__, folder.File("folder"),
         refused(folder.File("folder"), "同じ名前のフォルダーがあります")},
        {__LINE__, "", "ファイル  を作成できません"},
    };
    // Taken after the set-up, so that the comparison at the end shows whether the look created
    // new.ust or left another name behind.
    const std::vector<std::string> before = NamesIn(folder.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(test::FoundAt(c.path, inputs), c.found);
    }
    EXPECT_EQ(NamesIn(folder.Path()), before);
    fs::permissions(folder.File("ro.ust"), fs::perms::owner_all);  // so that it can be removed
}

}  // namespace
}  // namespace tovalune
