#include "cli/cli.h"

#include <new>
#include <string_view>

#include "cli/clean_command.h"
#include "cli/make_command.h"
#include "cli/options.h"
#include "cli/output.h"
#include "core/text/tovalune_error.h"

#ifndef TOVALUNE_VERSION
#error "TOVALUNE_VERSION must be defined by the build"
#endif

namespace tovalune {
namespace {

constexpr std::string_view kProgram = "tovalune-cli";
constexpr std::string_view kHelpHint = "詳しくは tovalune-cli --help を実行してください";

// Every line of a message starts with the program's name, the reason line too.
void PrintMessage(std::ostream& err, std::string_view message) {
    std::size_t start = 0;
    while (start <= message.size()) {
        std::size_t end = message.find('\n', start);
        if (end == std::string_view::npos) end = message.size();
        err << kProgram << ": " << message.substr(start, end - start) << '\n';
        start = end + 1;
    }
}

void Execute(const Invocation& inv, const TemplateSearch& templates, std::ostream& out,
             std::ostream& err) {
    RefuseToReplace(inv);
    if (inv.command == Command::make) {
        Make(inv, templates, out, err);
    } else {
        Clean(inv, out);
    }
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const TemplateSearch& templates) {
    try {
        const Request request = Parse(args);
        switch (request.kind) {
            case Request::Kind::help:
                PrintHelp(out);
                break;
            case Request::Kind::version:
                out << kProgram << ' ' << TOVALUNE_VERSION << '\n';
                break;
            case Request::Kind::run:
                Execute(request.invocation, templates, out, err);
                return 0;
        }
        out.flush();
        if (!out) throw TovaluneError("標準出力に書き込めません");
        return 0;
    } catch (const UsageError& e) {
        PrintMessage(err, e.reason);
        PrintMessage(err, kHelpHint);
        return 2;
    } catch (const TovaluneError& e) {
        PrintMessage(err, e.what());
        return 1;
    } catch (const std::bad_alloc&) {
        PrintMessage(err, "メモリが足りません");
        return 1;
    }
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // On the platforms the tool runs on the program's path comes from the system, not argv[0].
    return Run(args, out, err, DefaultTemplateSearch(ExecutablePath(nullptr)));
}

}  // namespace tovalune
