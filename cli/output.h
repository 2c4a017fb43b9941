#pragma once
// Where a command's result goes: the file named by -o, or standard output.

#include <functional>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "core/files/file_identity.h"
#include "core/files/safe_file_writer.h"
#include "core/files/save_target.h"

namespace tovalune {

// Receives a result's bytes, in order.
using ByteWriter = std::function<void(std::string_view)>;

// -o's target looked at once (see InspectSaveTarget) against inputs, for the save to write;
// nullopt without -o. Throws, whatever --force says, FileCreateError as InspectSaveTarget does and
// with FileFault::terminal for a terminal (a UST or list there helps nobody); without --force,
// FileExistsError for a file there. A device or a FIFO needs no --force: it is written to, not
// replaced. So nothing is read or built for a result that cannot be written.
std::optional<SaveTarget> InspectOutput(const Invocation& inv,
                                        const std::vector<InputFile>& inputs);

// inv with a -o that names standard output (/dev/stdout, /proc/self/fd/1, any name of what
// standard output is) taken as -o - is: the result goes to standard output as it stands.
Invocation WithStandardOutputNamed(Invocation inv);

// What the save of -o may do to a file there: replace it only with --force.
Overwrite OverwriteFor(const Invocation& inv);

// Hands produce a writer into out and flushes out at the end. Throws TovaluneError "標準出力に
// 書き込めません" as soon as out fails, so that no more is produced for it (see
// RefuseFailedOutput).
void WriteToStream(std::ostream& out, const std::function<void(const ByteWriter&)>& produce);

// Throws TovaluneError "標準出力に書き込めません" when out has failed, with the reason line of the
// system's error when the failed call left one in errno (ENOSPC: ディスクの空きが足りません);
// the caller clears errno before writing to out.
void RefuseFailedOutput(const std::ostream& out);

}  // namespace tovalune
