#pragma once
// The check command: what a recording list will give in a UST, and what is wrong or missing in it.

#include <ostream>

#include "cli/options.h"

namespace tovalune {

// Reads the list named by inv as make reads it (see WithListReader), checks it line by line with
// inv's --mode and --no-dash (see ListChecker) and writes the report in inv's --format to out
// (see WriteTextReport and WriteJsonReport) once the whole list is read. Returns true when the
// report holds a finding. A list that ends at a NUL with more after it is warned of on err.
// Throws FileOpenError or TextDecodeError naming the list, and TovaluneError when out cannot be
// written.
bool Check(const Invocation& inv, std::ostream& out, std::ostream& err);

}  // namespace tovalune
