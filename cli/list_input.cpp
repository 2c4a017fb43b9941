/*
 * Wraps the chosen list in a byte source and a TextReader and lends that reader to a callback, so
 * neither outlives the call. One kind of decoding fault gets advice added on its way out.
 */
#include "cli/list_input.h"

#include "cli/cli_messages.h"
#include "core/files/file_source.h"
#include "core/text/core_messages.h"
#include "core/text/tovalune_error.h"

namespace tovalune {

std::string ListName(const Invocation& inv) {
    // Reads inv.list without a test: Parse throws before returning a request to run that has no
    // LIST.
    return *inv.list == kStandardInputList ? std::string(kStandardInputName) : *inv.list;
}

namespace {

// Standard input is descriptor 0 in every C runtime, POSIX and Windows alike.
constexpr int kStandardInputDescriptor = 0;

void OpenListReader(const Invocation& inv, const std::function<void(TextReader&)>& read) {
    if (*inv.list == kStandardInputList) {
        FdByteSource source(kStandardInputDescriptor, ListName(inv));
        TextReader reader(source, inv.encoding, ListName(inv));
        read(reader);
        return;
    }
    FileByteSource source(*inv.list);
    TextReader reader(source, inv.encoding, *inv.list);
    read(reader);
}

}  // namespace

void WithListReader(const Invocation& inv, const std::function<void(TextReader&)>& read) {
    try {
        OpenListReader(inv, read);
    } catch (const TextDecodeError& error) {
        // Most lists are Shift-JIS: say how to read one when UTF-8 was asked for.
        if (inv.encoding != EncodingChoice::utf8 ||
            error.Fault().kind != TextFault::Kind::notUtf8) {
            // The bare throw keeps the TextDecodeError as it was. The hinted error below leaves as
            // a TovaluneError, so a handler for TextDecodeError does not catch it.
            throw;
        }
        throw TovaluneError(std::string(error.what()) + std::string(kReadAsShiftJisHint));
    }
}

void WarnOfTextAfterNul(const std::optional<TextAfterNul>& after, const std::string& listName,
                        std::ostream& err) {
    if (!after) return;
    PrintMessage(err, IgnoredAfterNulWarning(listName, after->line, after->bytes, after->more));
}

}  // namespace tovalune
