#pragma once
// The command-line front end: making a UST from a recording list, cleaning a list, and checking
// one.

#include <ostream>
#include <string>
#include <vector>

#include "core/files/template_locator.h"

namespace tovalune {

// What out leads to. A terminal is given no result (a UST or a list in Shift-JIS would show as
// garbled bytes), as compressors refuse to write theirs there.
enum class OutputTarget { fileOrPipe, terminal };

// Runs one command line (args without the program name). The UST or the cleaned list goes to
// out unless -o names a file; a command whose result would go to out when outTarget is a terminal
// is a usage error, found before anything is read. Every message goes to err, one UTF-8 line
// each. Returns 0 on success, 1 when the work failed (a file, a character, the output) and 2 on
// a usage error.
//   make LIST [-o OUT] [--mode single|continuous] [--no-dash] [--prefix P] [--suffix S]
//        [--note NAME] [--header FILE] [--body FILE] [--force] [--encoding auto|sjis|utf-8]
//   clean LIST [-o OUT] [--force] [--encoding auto|sjis|utf-8]
//   check LIST [--mode single|continuous] [--no-dash] [--encoding auto|sjis|utf-8]
//         [--format text|json]   (exit status 1 also when the report holds a finding)
// LIST "-" is standard input, which the process's descriptor 0 is read from.
// Templates not named by --header or --body are looked for by FindTemplate in templates.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const TemplateSearch& templates, OutputTarget outTarget = OutputTarget::fileOrPipe);

// The same, the templates looked for as DefaultTemplateSearch gives for the running program.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        OutputTarget outTarget = OutputTarget::fileOrPipe);

}  // namespace tovalune
