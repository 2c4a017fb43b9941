#pragma once
// The window program's own command line, read before any window is made. Another program that
// shows the same window reads its own arguments and starts the window with StartWindow.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovalune {

// The window program's name on the command line, and its title (the error box's caption).
inline constexpr std::string_view kWindowProgramName = "tovalune";
inline constexpr std::string_view kWindowProgramTitle = "Tovalune";

// What the command line asks for.
struct WindowProgramRequest {
    enum class Kind { window, help, version, usageError };
    Kind kind = Kind::window;
    std::optional<std::string> list;  // window: the list to open at start, if any
    std::string reason;               // usageError: what is wrong, in the command line's words
};

// Reads the arguments after the program's name, in order, as tovalune-cli reads its own:
// "--help" or "--version" answers at once; at most one list, "--" ending the options (so that
// "-- -a.txt" names the list -a.txt); any other argument starting with "-" but "-" itself, an
// option given a value ("--help=x") or a second list is a usage error, which no later
// "--help" undoes. Qt's own options are usage errors too: the environment (QT_QPA_PLATFORM,
// QT_STYLE_OVERRIDE) does their work.
//   {"a.txt"} → window, list a.txt; {"--bogus"} → usageError "オプション --bogus はありません"
WindowProgramRequest ReadWindowArguments(const std::vector<std::string>& args);

// What --help prints, and --version.
std::string WindowProgramHelp();
std::string WindowProgramVersion();

// The lines of a usage error: reason, then the line pointing to --help.
std::string WindowUsageError(std::string_view reason);

}  // namespace tovalune
