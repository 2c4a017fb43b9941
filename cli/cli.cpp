#include "cli/cli.h"

#include <cerrno>
#include <new>
#include <string>
#include <string_view>

#include "cli/check_command.h"
#include "cli/clean_command.h"
#include "cli/cli_messages.h"
#include "cli/make_command.h"
#include "cli/options.h"
#include "cli/output.h"
#include "core/files/file_error.h"
#include "core/text/tovalune_error.h"
#include "tovalune/version.h"

namespace tovalune {
namespace {

// The exit status of a command that ran to its end: check's says whether its findings fail it.
int Execute(const Invocation& given, const TemplateSearch& templates, std::ostream& out,
            std::ostream& err, OutputTarget outTarget) {
    const Invocation inv = WithStandardOutputNamed(given);
    // A UST or a list on a terminal helps nobody; check's report is for reading there.
    if (inv.command != Command::check && !inv.output && outTarget == OutputTarget::terminal) {
        throw UsageError(std::string(kTerminalOutputMessage));
    }
    switch (inv.command) {
        case Command::make:
            // make refuses an output that is one of its inputs first, see Make.
            Make(inv, templates, out, err);
            break;
        case Command::clean:
            Clean(inv, out, err);
            break;
        case Command::check:
            return Check(inv, out, err);
    }
    return 0;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const TemplateSearch& templates, OutputTarget outTarget) {
    try {
        const Request request = Parse(args);
        errno = 0;  // what a failed write to out leaves is its reason
        switch (request.kind) {
            case Request::Kind::help:
                PrintHelp(out);
                break;
            case Request::Kind::version:
                out << kProgramName << ' ' << kVersion << '\n';
                break;
            case Request::Kind::run:
                return Execute(request.invocation, templates, out, err, outTarget);
        }
        out.flush();
        RefuseFailedOutput(out);
        return 0;
    } catch (const UsageError& e) {
        PrintMessage(err, e.what());
        PrintMessage(err, HelpHintFor(kProgramName));
        return 2;
    } catch (const FileExistsError& e) {
        err << kProgramName << ": " << OutputExistsMessage(e.Path()) << '\n';
        return 1;
    } catch (const TovaluneError& e) {
        PrintMessage(err, e.what());
        return 1;
    } catch (const std::bad_alloc&) {
        PrintMessage(err, kOutOfMemoryMessage);
        return 1;
    }
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        OutputTarget outTarget) {
    // On the platforms the tool runs on the program's path comes from the system, not argv[0].
    return Run(args, out, err, DefaultTemplateSearch(ExecutablePath(nullptr)), outTarget);
}

}  // namespace tovalune
