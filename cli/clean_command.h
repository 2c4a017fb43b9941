#pragma once
// The clean command: a recording list without its single-byte characters, split at blanks.

#include <ostream>

#include "cli/options.h"

namespace tovalune {

// Reads the list named by inv (see WithListReader), cleans it line by line (see ListCleaner) and
// writes the result in the list's own encoding: to -o's file as it goes, through the safe save
// (see SaveFileSafely), so that memory does not grow with the list; or to out once the whole list
// is read, so that a list that turns out unreadable half-way writes nothing there. -o's target is
// refused first as InspectOutput says (cleaning a list in place is allowed). A list
// that ends at a NUL with more after it is warned of on err; cleaned in place it is refused
// instead, as the cleaned list would lose what follows the NUL. Throws
// FileOpenError or TextDecodeError naming the list, FileCreateError naming -o's file (which then
// keeps its former content), and TovaluneError when out cannot be written.
void Clean(const Invocation& inv, std::ostream& out, std::ostream& err);

}  // namespace tovalune
