// The Windows window program refuses a command line it does not take in an error box, with the
// command line's wording and status 2, and makes no window: it has no console to write to.

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_argv.h"
#include "tests/window_win32/dialog_answerer.h"
#include "ui/window_program.h"

namespace tovalune::test {
namespace {

BOOL CALLBACK CountVisibleWindows(HWND hwnd, LPARAM count) {
    if (::IsWindowVisible(hwnd)) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int VisibleWindows() {
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountVisibleWindows,
                        reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST(Win32ProgramArgumentsTest, RefusalIsAnErrorBoxWithStatusTwoAndNoWindow) {
    struct Case {
        int line;
        std::vector<std::string> args;
        std::vector<std::string> box;
    };
    const Case cases[] = {
        {__LINE__,
         {"--bogus"},
         {"オプション --bogus はありません", "詳しくは tovalune --help を実行してください"}},
        {__LINE__,
         {"a.txt", "b.txt"},
         {"余分な引数 b.txt があります", "詳しくは tovalune --help を実行してください"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TestArgv argv("tovalune", c.args);
        const int windowsBefore = VisibleWindows();
        DialogsSeen seen;
        int status = 0;
        {
            const DialogAnswers answers;
            const DialogAnswerer answerer(answers, seen);
            status = RunWindowProgram(argv.Argc(), argv.Argv());
        }
        EXPECT_EQ(status, 2);
        EXPECT_EQ(seen.errorBoxes, std::vector<std::vector<std::string>>{c.box});
        EXPECT_EQ(VisibleWindows(), windowsBefore);
    }
}

}  // namespace
}  // namespace tovalune::test
