#include "ui/program_arguments.h"

#include <string_view>

#include "tovalune/version.h"

namespace tovalune {

std::optional<int> AnswerInformationRequest(int argc, char** argv, std::ostream& out) {
    if (argc != 2 || argv[1] == nullptr) return std::nullopt;
    const std::string_view argument = argv[1];
    if (argument == "--help") {
        out << "使い方：tovalune [LIST]\n"
               "録音リストから UTAU の UST ファイルを作るウィンドウを開く。\n"
               "LIST を指定すると、そのファイルを開いた状態で始まる。\n"
               "  --help      この説明を表示する\n"
               "  --version   バージョンを表示する\n";
    } else if (argument == "--version") {
        out << "tovalune " << kVersion << '\n';
    } else {
        return std::nullopt;
    }
    out.flush();
    return out ? 0 : 1;
}

}  // namespace tovalune
