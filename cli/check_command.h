#pragma once
// The check command: what is wrong in a recording list, and what it lacks, for the person choosing
// or fixing it.

#include <ostream>

#include "cli/options.h"
#include "ust/list_check.h"

namespace tovalune {

// Whether the findings fail the check: an error always; a warning with --strict; a kind --fail-on
// names.
bool FailsCheck(const Invocation& inv, const ListCheckResult& result);

// Reads the list named by inv as make reads it (see WithListReader), checks it line by line with
// inv's --mode and --no-dash (see ListChecker) and writes the report in inv's --format to out
// (see MakeTextReport and MakeJsonReport): the JSON's findings as they are found, the rest once
// the list is read; with --compare, reads that list the same way and adds how the two differ.
// Returns the exit status: 1 when the findings fail the check (see FailsCheck), else 0. Throws
// FileOpenError or TextDecodeError naming a list (when JSON has been written in part, it stays
// cut short), and TovaluneError when out cannot be written. A list that ends at a NUL with more
// after it is warned of on err once the report is written.
int Check(const Invocation& inv, std::ostream& out, std::ostream& err);

}  // namespace tovalune
