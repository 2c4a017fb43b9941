#pragma once
// A name as a message shows it: a file name, or a value the user typed.

#include <string>
#include <string_view>

namespace tovalune {

// name with every control character (0x00-0x1F and 0x7F) written out as \t, \n, \r or \xHH
// (lowercase digits), so that a name cannot end a message's line and forge lines of its own,
// nor reach a terminal as an escape sequence. Everything else, backslashes included, stays as it
// is. "a\nb" gives "a\\nb", "\x1b[2J" gives "\\x1b[2J".
std::string ShownName(std::string_view name);

}  // namespace tovalune
