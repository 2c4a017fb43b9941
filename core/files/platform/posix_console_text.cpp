#include "core/files/console_text.h"

namespace tovalune {

// A terminal takes the UTF-8 bytes as they are.
ConsoleText::ConsoleText(std::ostream& stream, StandardStream /*which*/) : stream_(stream) {}

ConsoleText::~ConsoleText() = default;

}  // namespace tovalune
