#include "cli/cli.h"

#include <new>
#include <string_view>

#include "cli/check_command.h"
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
constexpr std::string_view kHelpHint = "詳しくは tovalune-cli --help";

// The exit status of a command that ran to its end: check's says whether it found anything.
int Execute(const Invocation& inv, const TemplateSearch& templates, std::ostream& out,
            std::ostream& err) {
    RefuseToReplace(inv);
    switch (inv.command) {
        case Command::make:
            Make(inv, templates, out, err);
            break;
        case Command::clean:
            Clean(inv, out);
            break;
        case Command::check:
            return Check(inv, out) ? 1 : 0;
    }
    return 0;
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
                return Execute(request.invocation, templates, out, err);
        }
        out.flush();
        if (!out) throw TovaluneError("標準出力に書き込めません");
        return 0;
    } catch (const UsageError& e) {
        err << kProgram << ": " << e.reason << '\n' << kHelpHint << '\n';
        return 2;
    } catch (const TovaluneError& e) {
        err << kProgram << ": " << e.what() << '\n';
        return 1;
    } catch (const std::bad_alloc&) {
        err << kProgram << ": メモリが足りません\n";
        return 1;
    }
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // On the platforms the tool runs on the program's path comes from the system, not argv[0].
    return Run(args, out, err, DefaultTemplateSearch(ExecutablePath(nullptr)));
}

}  // namespace tovalune
