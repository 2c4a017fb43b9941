#pragma once
// Where a command's result goes: the file named by -o, or standard output.

#include <ostream>

#include "cli/options.h"
#include "core/line_list.h"

namespace tovalune {

// Throws FileCreateError when -o names a read-only target, whatever --force says, and
// TovaluneError when it names something that exists (see SaveTargetExists) and --force is not
// given, so that nothing is read or built for a result that cannot be written.
void RefuseToReplace(const Invocation& inv);

// Saves lines to -o's file (see LineList::SaveToFile) or writes them to out. Throws
// FileCreateError for the file, TovaluneError when out cannot be written.
void Emit(const LineList& lines, const Invocation& inv, std::ostream& out);

}  // namespace tovalune
