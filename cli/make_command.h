#pragma once
// The make command: a UST from a recording list and the two templates.

#include <ostream>

#include "cli/options.h"
#include "core/files/template_locator.h"

namespace tovalune {

// Reads the list and the templates (those named by inv, the others found in templates, see
// LoadTemplate) and writes the UST to -o's file (see
// SaveUstToFile) or to out as it is assembled. When list lines hold single-byte characters, one
// warning line on err names the first of them and how many there are; that is no failure.
// Throws FileOpenError for a file that cannot be read, TextDecodeError for a list or template
// whose text cannot be read in its encoding (see ReadList), FileCreateError for -o's file,
// UnencodableCharError or InvalidUtf8Error for a --prefix, --suffix or --note without a
// Shift-JIS form, and TovaluneError when out cannot be written.
void Make(const Invocation& inv, const TemplateSearch& templates, std::ostream& out,
          std::ostream& err);

}  // namespace tovalune
