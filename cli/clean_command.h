#pragma once
// The clean command: a recording list without its single-byte characters, split at blanks.

#include "cli/options.h"
#include "core/line_list.h"

namespace tovalune {

// Reads the list named by inv and cleans it (see CleanList). Throws FileOpenError when the list
// cannot be read.
LineList Clean(const Invocation& inv);

}  // namespace tovalune
