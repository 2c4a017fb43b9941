#pragma once
// The make command: a UST from a recording list and the two templates.

#include "cli/options.h"
#include "core/line_list.h"

namespace tovalune {

// Reads the list and the templates named by inv and builds the UST's lines. Throws
// FileOpenError for a file that cannot be read, UnencodableCharError or InvalidUtf8Error for a
// --prefix, --suffix or --note without a Shift-JIS form.
LineList Make(const Invocation& inv);

}  // namespace tovalune
