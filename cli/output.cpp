#include "cli/output.h"

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/cli_messages.h"
#include "core/files/file_error.h"
#include "core/files/file_identity.h"
#include "core/files/safe_file_writer.h"
#include "core/text/tovalune_error.h"

namespace tovalune {
void RefuseToReplace(const Invocation& inv) {
    if (!inv.output) return;
    const std::optional<FileFacts> facts = FactsOf(*inv.output);
    if (facts && facts->kind == FileKind::folder) {
        throw FileCreateError(*inv.output, std::make_error_code(std::errc::is_a_directory));
    }
    RefuseReadOnlyTarget(*inv.output);
    // A device or a FIFO is written to, not replaced.
    const bool replaced = !facts || facts->kind == FileKind::regular;
    if (!inv.force && replaced && SaveTargetExists(*inv.output)) throw FileExistsError(*inv.output);
}

Overwrite OverwriteFor(const Invocation& inv) {
    return inv.force ? Overwrite::allow : Overwrite::refuse;
}

void RefuseFailedOutput(const std::ostream& out) {
    if (out) return;
    const int code = errno;
    throw TovaluneError(CannotWriteStandardOutputMessage(
        code == 0 ? std::string()
                  : FileErrorReason({code, std::generic_category()}, FileAccess::write)));
}

void WriteToStream(std::ostream& out, const std::function<void(const ByteWriter&)>& produce) {
    produce([&out](std::string_view piece) {
        errno = 0;
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        RefuseFailedOutput(out);
    });
    errno = 0;
    out.flush();
    RefuseFailedOutput(out);
}

}  // namespace tovalune
