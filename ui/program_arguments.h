#pragma once
// The window program's own command line, looked at before any window is made.

#include <optional>
#include <ostream>

namespace tovalune {

// Answers "--help" or "--version" given as the only argument by printing to out, and returns the
// exit status; returns nothing for any other command line, which the window then takes (a list
// to open, or none). A list whose name starts with "-" is opened as "./-name".
std::optional<int> AnswerInformationRequest(int argc, char** argv, std::ostream& out);

}  // namespace tovalune
