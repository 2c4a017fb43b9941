#pragma once
// The make command: a UST from a recording list and the two templates.

#include <ostream>

#include "cli/options.h"
#include "core/files/template_locator.h"

namespace tovalune {

// Reads the templates (those named by inv, the others found in templates, see TemplatePath)
// and then the list a line at a time, writing the notes of each line as it is read, to -o's
// file through the safe save or to out; memory does not grow with the list. Before anything is
// read, -o naming the list (standard input too) or a template (the same file, by any name or
// link) is refused whatever --force says, and then a target as InspectOutput says. When list lines
// hold single-byte characters, one warning line on err names the first of them and how many there
// are; that is no failure. Throws FileOpenError for a file that cannot be read, TextDecodeError
// for a list or template whose text cannot be read in its encoding, FileCreateError for -o's
// file, UnencodableCharError or InvalidUtf8Error for a --prefix, --suffix or --note without a
// Shift-JIS form, and TovaluneError when out cannot be written; out may then hold the notes of
// the lines before the fault.
void Make(const Invocation& inv, const TemplateSearch& templates, std::ostream& out,
          std::ostream& err);

}  // namespace tovalune
