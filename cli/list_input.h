#pragma once
// The recording list named on the command line: a file, or standard input when LIST is "-".

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "core/text/text_reader.h"

namespace tovalune {

// The LIST that stands for standard input.
inline constexpr std::string_view kStandardInputList = "-";

// The list's name in messages: LIST as given, or kStandardInputName for standard input.
std::string ListName(const Invocation& inv);

// Opens the list in inv's --encoding and hands its reader to read (see TextReader), which reads
// it as it goes (see ReadSjisLines); the file is closed when read returns. Standard input is read
// from where it stands and left open. Throws FileOpenError naming the list when it cannot be
// opened or read; exceptions from read pass through.
void WithListReader(const Invocation& inv, const std::function<void(TextReader&)>& read);

// Warns on err when the list ended at a NUL that more bytes followed (see
// TextReader::IgnoredAfterNul); says nothing otherwise.
void WarnOfTextAfterNul(const std::optional<TextAfterNul>& after, const std::string& listName,
                        std::ostream& err);

}  // namespace tovalune
