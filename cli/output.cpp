/*
 * Settles where a command's result may go and carries it to standard output. InspectOutput and
 * OverwriteFor prepare a save to -o's file; WriteToStream passes pieces to the stream and has
 * RefuseFailedOutput check it after each one.
 */
#include "cli/output.h"

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "cli/cli_messages.h"
#include "core/files/file_error.h"
#include "core/files/file_identity.h"
#include "core/files/safe_file_writer.h"
#include "core/text/tovalune_error.h"

namespace tovalune {
std::optional<SaveTarget> InspectOutput(const Invocation& inv,
                                        const std::vector<InputFile>& inputs) {
    if (!inv.output) return std::nullopt;
    SaveTarget target = InspectSaveTarget(*inv.output, inputs);
    if (target.terminal) throw FileCreateError(*inv.output, FileFault::terminal);
    if (!inv.force && target.kind == SaveTargetKind::file) throw FileExistsError(*inv.output);
    return target;
}

Invocation WithStandardOutputNamed(Invocation inv) {
    if (!inv.output) return inv;
    const std::optional<FileFacts> named = FactsOf(*inv.output);
    const std::optional<FileFacts> standardOutput = FactsOfStandardOutput();
    // Both identities must be known and equal; if either is missing, -o stays as given.
    if (named && standardOutput && named->identity && named->identity == standardOutput->identity) {
        inv.output.reset();
    }
    return inv;
}

Overwrite OverwriteFor(const Invocation& inv) {
    return inv.force ? Overwrite::allow : Overwrite::refuse;
}

void RefuseFailedOutput(const std::ostream& out) {
    if (out) return;
    // Copied before the message is built, which could change errno. 0 means that no reason is
    // known, and the message goes without one.
    const int code = errno;
    throw TovaluneError(CannotWriteStandardOutputMessage(
        code == 0 ? std::string()
                  : FileErrorReason({code, std::generic_category()}, FileAccess::write)));
}

void WriteToStream(std::ostream& out, const std::function<void(const ByteWriter&)>& produce) {
    produce([&out](std::string_view piece) {
        // Cleared so that an old error is not given as the reason for this write.
        errno = 0;
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        RefuseFailedOutput(out);
    });
    errno = 0;
    out.flush();
    RefuseFailedOutput(out);
}

}  // namespace tovalune
