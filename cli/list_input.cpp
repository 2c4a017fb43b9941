#include "cli/list_input.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli/cli_messages.h"
#include "core/files/file_source.h"
#include "core/files/line_list_file.h"
#include "core/files/utf8_path.h"
#include "core/text/core_messages.h"
#include "core/text/tovalune_error.h"

namespace tovalune {
namespace {

// Bytes already read, handed out as a source.
class HeldBytes final : public ByteSource {
  public:
    explicit HeldBytes(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min(size, bytes_.size() - at_);
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return n;
    }
    bool Rewind() override {
        at_ = 0;
        return true;
    }

  private:
    std::string bytes_;
    std::size_t at_ = 0;
};

// Whether -o names the list's own file, which the save then replaces.
bool OutputIsTheList(const Invocation& inv) {
    if (!inv.output) return false;
    std::error_code error;
    return std::filesystem::equivalent(PathFromUtf8(*inv.list), PathFromUtf8(*inv.output), error);
}

}  // namespace

std::string ListName(const Invocation& inv) {
    return *inv.list == kStandardInputList ? std::string(kStandardInputName) : *inv.list;
}

namespace {

void OpenListReader(const Invocation& inv, const std::function<void(TextReader&)>& read) {
    if (*inv.list == kStandardInputList) {
        FdByteSource source(STDIN_FILENO, ListName(inv));
        TextReader reader(source, inv.encoding, ListName(inv));
        read(reader);
        return;
    }
    if (OutputIsTheList(inv)) {
        // Read whole and closed first: Windows cannot replace a file that is still open.
        HeldBytes source(ReadWholeFile(*inv.list));
        TextReader reader(source, inv.encoding, *inv.list);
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
            throw;
        }
        throw TovaluneError(std::string(error.what()) + std::string(kReadAsShiftJisHint));
    }
}

TextEncoding ReadList(const Invocation& inv, LineList& into) {
    TextEncoding encoding = TextEncoding::shiftJis;
    WithListReader(inv, [&](TextReader& reader) { encoding = LoadLineListFrom(into, reader); });
    return encoding;
}

}  // namespace tovalune
