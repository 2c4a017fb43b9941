// The window program's command line: --help and --version answered, at most one list, and
// anything else refused with the command line's wording before any window is made.

#include "ui/program_arguments.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "tests/support/test_argv.h"
#include "tovalune/version.h"
#include "ui/window_program.h"

namespace tovalune {
namespace {

using Kind = WindowProgramRequest::Kind;

TEST(ProgramArgumentsTest, HelpVersionAndOneListAreTakenAndAnythingElseIsRefused) {
    struct Case {
        int line;
        std::vector<std::string> args;  // after the program's name
        Kind kind;
        // Set only when a window is asked for with a file. Help, version and refusals leave it
        // without a value.
        std::optional<std::string> list;
        std::string reason;
    };
    // Arguments are read from the left and the first option decides: --version before --bogus
    // gives the version, while --bogus before --help is refused. After "--" everything is a name,
    // so "-a.txt" is a list and a second word is one too many. In the last row "a\x1b" and "b" are
    // separate literals because the hex escape would take the b as another digit, and the line
    // feed in the refused name is reported as a visible \n.
    const Case cases[] = {
        {__LINE__, {}, Kind::window, std::nullopt, ""},
        {__LINE__, {"list.txt"}, Kind::window, "list.txt", ""},
        {__LINE__, {"./--help"}, Kind::window, "./--help", ""},
        {__LINE__, {"-"}, Kind::window, "-", ""},
        {__LINE__, {"--", "-a.txt"}, Kind::window, "-a.txt", ""},
        {__LINE__, {"--help"}, Kind::help, std::nullopt, ""},
        {__LINE__, {"--version"}, Kind::version, std::nullopt, ""},
        {__LINE__, {"list.txt", "--help"}, Kind::help, std::nullopt, ""},
        {__LINE__, {"--version", "--bogus"}, Kind::version, std::nullopt, ""},
        {__LINE__, {"--bogus"}, Kind::usageError, std::nullopt, "オプション --bogus はありません"},
        {__LINE__,
         {"-platform", "xcb"},
         Kind::usageError,
         std::nullopt,
         "オプション -platform はありません"},
        {__LINE__,
         {"--bogus", "--help"},
         Kind::usageError,
         std::nullopt,
         "オプション --bogus はありません"},
        {__LINE__,
         {"--help=x"},
         Kind::usageError,
         std::nullopt,
         "オプション --help には値を指定できません"},
        {__LINE__, {"a", "b"}, Kind::usageError, std::nullopt, "余分な引数 b があります"},
        {__LINE__,
         {"--", "a", "--help"},
         Kind::usageError,
         std::nullopt,
         "余分な引数 --help があります"},
        {__LINE__,
         {"a\x1b"
          "b",
          "c\n"},
         Kind::usageError,
         std::nullopt,
         "余分な引数 c\\n があります"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const WindowProgramRequest request = ReadWindowArguments(c.args);
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.list, c.list);
        EXPECT_EQ(request.reason, c.reason);
    }
}

// Run as the program runs: the answer on standard output, or the refusal on standard error with
// status 2 and no window made.
TEST(ProgramArgumentsTest, ProgramAnswersOrRefusesWithoutMakingAWindow) {
    // The two output texts are compared whole, so an answer must leave standard error empty and a
    // refusal must leave standard output empty.
    struct Case {
        int line;
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {__LINE__,
         {"--help"},
         0,
         "使い方：tovalune [LIST]\n"
         "録音リストから UTAU の UST ファイルを作るウィンドウを開く。\n"
         "LIST を指定すると、そのファイルを開いた状態で始まる。\n"
         "  --help      この説明を表示する\n"
         "  --version   バージョンを表示する\n",
         ""},
        {__LINE__, {"--version"}, 0, "tovalune " + std::string(kVersion) + "\n", ""},
        {__LINE__,
         {"--bogus"},
         2,
         "",
         "tovalune: オプション --bogus はありません\n"
         "tovalune: 詳しくは tovalune --help を実行してください\n"},
        {__LINE__,
         {"a.txt", "b.txt"},
         2,
         "",
         "tovalune: 余分な引数 b.txt があります\n"
         "tovalune: 詳しくは tovalune --help を実行してください\n"},
    };
    // Counted beforehand and compared with the later number, so windows that other tests may have
    // left do not matter.
    const qsizetype windowsBefore = QApplication::topLevelWidgets().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        test::TestArgv argv("tovalune", c.args);
        // Capturing starts right before the run. Both streams are fetched before the first
        // expectation, so that the test's own failure messages are not caught up in the text being
        // compared.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = RunWindowProgram(argv.Argc(), argv.Argv());
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(err, c.err);
        // Checked after every run, so a window made by one row is noticed in that row.
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
    }
}

}  // namespace
}  // namespace tovalune
