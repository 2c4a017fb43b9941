#pragma once
// The one look at a save's target before anything is read or asked, shared by every front end,
// so that the command line and the window decide alike and the save writes what was looked at.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/files/file_identity.h"

namespace tovalune {

// What stands at a save's target, links followed.
enum class SaveTargetKind {
    missing,  // nothing: the save creates the file
    file,     // a regular file, which the save replaces only when the user agreed
    inPlace,  // a device or a FIFO: written to as it is, never replaced, so no question is asked
};

struct SaveTarget {
    std::string path;  // as given (UTF-8)
    SaveTargetKind kind = SaveTargetKind::missing;
    bool terminal = false;  // an inPlace target that is a terminal, which no result should go to
    // What was found, for the save to write nothing else; nullopt where the system gives none.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> identity;
};

// Looks path up once and tells what a save would meet there.
// Throws FileCreateError naming path as given:
// - without a reason for an empty path;
// - with the system's reason when the path cannot be walked (a missing folder, a name too long);
// - "同じ名前のフォルダーがあります" for a folder;
// - FileFault::untrustedLink or untrustedFile for a link, FIFO or file in a sticky folder that
//   others may write that belongs to neither this process's user nor the folder's owner;
// - the role of the first of inputs that is the same file (any name or link) as its reason;
// - FileFault::readOnlyFile, or the system's reason, for a target this process may not write.
// Nothing is created, changed or written; a character device is opened, without waiting or
// becoming the controlling terminal, only to ask whether it is a terminal.
SaveTarget InspectSaveTarget(const std::string& path, const std::vector<InputFile>& inputs);

}  // namespace tovalune
