#include "cli/explorer_start.h"

#include "cli/options.h"

namespace tovalune {

bool IsCommandLine(const std::vector<std::string>& args) {
    // A wrong option after a command is a mistake of someone who types commands, and gets the
    // usage error that says what is wrong.
    return !args.empty() && (CommandNamed(args[0]) || args[0].starts_with('-'));
}

void ExplainCommandLineProgram(std::ostream& err) {
    err << "tovalune-cli はコマンドラインのプログラムです。コマンドプロンプトで、たとえば次のように"
           "実行します。\n"
           "  tovalune-cli make 録音リスト.txt -o 録音リスト.ust\n"
           "ウィンドウで使うには、同じフォルダーの tovalune.exe を開いてください（録音リストを "
           "tovalune.exe にドロップしても開けます）。\n"
           "\n"
           "tovalune-cli is a command-line program. Run it from a Command Prompt, for example:\n"
           "  tovalune-cli make reclist.txt -o reclist.ust\n"
           "For the window, open tovalune.exe in the same folder (or drop a recording list on "
           "it).\n"
           "\n"
           "何かキーを押すと閉じます。 / Press any key to close.\n";
}

}  // namespace tovalune
