#pragma once
// The command line as typed: its options, parsing them, and the text of --help.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/sjis_string.h"
#include "core/text/text_encoding.h"
#include "core/text/tovalune_error.h"
#include "ust/list_check.h"
#include "ust/ust_options.h"

namespace tovalune {

enum class Command { make, clean, check };

// How check gives its report: for people, or for tools.
enum class ReportFormat { text, json };

// A command line that cannot be run as written; Run reports it with exit status 2, followed by
// HelpHintFor(kProgramName). what() is the reason.
class UsageError : public TovaluneError {
  public:
    using TovaluneError::TovaluneError;
};

// The OUT of -o that stands for standard output, as leaving -o out does.
inline constexpr std::string_view kStandardOutputName = "-";

// One command line, as typed: options still in UTF-8, but for the prefix and the suffix.
struct Invocation {
    Command command = Command::make;
    std::optional<std::string> list;                      // "-": standard input
    EncodingChoice encoding = EncodingChoice::automatic;  // of the list
    std::optional<std::string> output;                    // none: standard output
    bool force = false;
    // The make options (--mode and --no-dash check's too); each one not given leaves
    // UstOptions{}'s default.
    std::optional<UstMode> mode;
    bool noDash = false;
    SjisString prefix;  // converted as parsed: one that cannot be is a usage error
    SjisString suffix;
    std::optional<std::string> note;
    std::optional<std::string> header;  // none: kHeaderTemplateName
    std::optional<std::string> body;
    // check's
    ReportFormat format = ReportFormat::text;
    bool all = false;     // every finding in the text report, not kShownFindingsPerKind a kind
    bool strict = false;  // a warning fails the check as an error does
    std::vector<FindingKind> failOn;     // kinds that fail the check, besides the errors
    std::optional<std::string> compare;  // the list to compare LIST with
};

// What the command line asks for: help, the version, or a command.
struct Request {
    enum class Kind { help, version, run } kind = Kind::run;
    Invocation invocation;
};

// The command a word names ("make", "clean"), if it names one.
std::optional<Command> CommandNamed(std::string_view word);

// Reads args (without the program name). Options may stand before or after LIST; "--" ends them.
// A value is the next argument whatever it looks like, or follows "=" in the same argument; a
// repeated option takes its last value. Throws UsageError naming what is wrong.
Request Parse(const std::vector<std::string>& args);

// Writes the text of --help to out.
void PrintHelp(std::ostream& out);

}  // namespace tovalune
