#include "core/files/console_text.h"

namespace tovalune {

// A terminal takes the UTF-8 bytes as they are: the stream keeps its own buffer.
ConsoleText::ConsoleText(std::ostream& stream, StandardStream /*which*/)
    : stream_(stream), former_(stream.rdbuf()) {}

ConsoleText::~ConsoleText() {
    stream_.flush();
    stream_.rdbuf(former_);
}

}  // namespace tovalune
