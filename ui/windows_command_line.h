#pragma once
// A Windows program's command line, kept by the system in UTF-16, as UTF-8 arguments.

#include <string>
#include <string_view>
#include <vector>

namespace tovalune {

// The program's arguments, its own name first, in UTF-8; programName when the system gives none.
std::vector<std::string> Utf8CommandLine(std::string_view programName);

// Pointers into arguments as main receives them, ended by a null pointer; valid while arguments
// is unchanged.
std::vector<char*> ArgvOf(std::vector<std::string>& arguments);

}  // namespace tovalune
