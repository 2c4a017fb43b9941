// The window program's own answers to --help and --version, and what it leaves to the window.

#include "ui/program_arguments.h"
#include "tovalune/version.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tovalune {
namespace {

struct ArgumentsCase {
    int line;
    std::vector<std::string> args;  // after the program's name
    std::optional<int> status;
    std::string out;
};

TEST(ProgramArgumentsTest, OnlyALoneHelpOrVersionIsAnsweredBeforeTheWindow) {
    const std::string help =
        "使い方：tovalune [LIST]\n"
        "録音リストから UTAU の UST ファイルを作るウィンドウを開く。\n"
        "LIST を指定すると、そのファイルを開いた状態で始まる。\n"
        "  --help      この説明を表示する\n"
        "  --version   バージョンを表示する\n";
    const std::vector<ArgumentsCase> cases = {
        {__LINE__, {"--help"}, 0, help},
        {__LINE__, {"--version"}, 0, "tovalune " + std::string(kVersion) + "\n"},
        {__LINE__, {}, std::nullopt, ""},
        {__LINE__, {"list.txt"}, std::nullopt, ""},
        {__LINE__, {"--help", "list.txt"}, std::nullopt, ""},
        {__LINE__, {"./--help"}, std::nullopt, ""},
    };
    for (const ArgumentsCase& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> storage = {"tovalune"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& arg : storage) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::ostringstream out;
        EXPECT_EQ(AnswerInformationRequest(static_cast<int>(storage.size()), argv.data(), out),
                  c.status);
        EXPECT_EQ(out.str(), c.out);
    }
}

}  // namespace
}  // namespace tovalune
