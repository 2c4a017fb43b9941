/*
 * Turns the arguments into one request in a single pass, and words what the program prints. The
 * first argument that settles the answer returns at once: {"--help", "--bogus"} is help,
 * {"--bogus", "--help"} a usage error.
 */
#include "ui/program_arguments.h"

#include "cli/cli_messages.h"
#include "tovalune/version.h"

namespace tovalune {

WindowProgramRequest ReadWindowArguments(const std::vector<std::string>& args) {
    WindowProgramRequest request;
    // Starts a fresh request, so a list read before the error is dropped.
    const auto refuse = [](std::string reason) {
        return WindowProgramRequest{WindowProgramRequest::Kind::usageError, {}, std::move(reason)};
    };
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        // Too short for an option, "-" and an empty argument count as the list.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (request.list) return refuse(ExtraArgumentMessage(arg));
            request.list = arg;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            return {WindowProgramRequest::Kind::help, {}, {}};
        } else if (arg == "--version") {
            return {WindowProgramRequest::Kind::version, {}, {}};
        } else if (const std::string name = arg.substr(0, arg.find('='));
                   name != arg && (name == "--help" || name == "--version")) {
            // name differs from arg only when arg holds "=": "--help=x" gives "--help".
            return refuse(OptionTakesNoValueMessage(name));
        } else {
            return refuse(UnknownOptionMessage(arg));
        }
    }
    return request;
}

std::string WindowProgramHelp() {
    return "使い方：tovalune [LIST]\n"
           "録音リストから UTAU の UST ファイルを作るウィンドウを開く。\n"
           "LIST を指定すると、そのファイルを開いた状態で始まる。\n"
           "  --help      この説明を表示する\n"
           "  --version   バージョンを表示する\n";
}

std::string WindowProgramVersion() {
    return std::string(kWindowProgramName) + " " + std::string(kVersion) + "\n";
}

std::string WindowUsageError(std::string_view reason) {
    // Only reason gets its line break here; the hint is added as it comes.
    return std::string(reason) + "\n" + HelpHintFor(kWindowProgramName);
}

}  // namespace tovalune
