#include "cli/list_input.h"

#include <unistd.h>

#include "core/files/file_source.h"
#include "core/text/core_messages.h"

namespace tovalune {

std::string ListName(const Invocation& inv) {
    return *inv.list == kStandardInputList ? std::string(kStandardInputName) : *inv.list;
}

void WithListReader(const Invocation& inv, const std::function<void(TextReader&)>& read) {
    if (*inv.list == kStandardInputList) {
        FdByteSource source(STDIN_FILENO, ListName(inv));
        TextReader reader(source, inv.encoding, ListName(inv));
        read(reader);
        return;
    }
    FileByteSource source(*inv.list);
    TextReader reader(source, inv.encoding, *inv.list);
    read(reader);
}

}  // namespace tovalune
