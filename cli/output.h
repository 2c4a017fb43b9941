#pragma once
// Where a command's result goes: the file named by -o, or standard output.

#include <functional>
#include <ostream>
#include <string_view>

#include "cli/options.h"
#include "core/files/safe_file_writer.h"

namespace tovalune {

// Receives a result's bytes, in order.
using ByteWriter = std::function<void(std::string_view)>;

// Throws FileCreateError when -o names a folder, a read-only target or one behind a link not to be
// trusted, whatever --force says, and FileExistsError when it names a file that exists (see
// SaveTargetExists) and --force is not given, so that nothing is read or built for a result that
// cannot be written. A device or a FIFO needs no --force: it is written to, not replaced.
void RefuseToReplace(const Invocation& inv);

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
