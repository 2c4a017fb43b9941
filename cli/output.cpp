#include "cli/output.h"

#include <string>
#include <string_view>

#include "cli/cli_messages.h"
#include "core/files/file_error.h"
#include "core/files/safe_file_writer.h"
#include "core/text/tovalune_error.h"

namespace tovalune {
void RefuseToReplace(const Invocation& inv) {
    if (!inv.output) return;
    RefuseReadOnlyTarget(*inv.output);
    if (!inv.force && SaveTargetExists(*inv.output)) throw FileExistsError(*inv.output);
}

Overwrite OverwriteFor(const Invocation& inv) {
    return inv.force ? Overwrite::allow : Overwrite::refuse;
}

void WriteToStream(std::ostream& out, const std::function<void(const ByteWriter&)>& produce) {
    const auto check = [&out] {
        if (!out) throw TovaluneError(std::string(kCannotWriteStandardOutputMessage));
    };
    produce([&out, &check](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        check();
    });
    out.flush();
    check();
}

}  // namespace tovalune
