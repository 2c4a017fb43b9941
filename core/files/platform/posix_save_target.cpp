// The look before a save on POSIX systems: the same walk as the save's, done once.

#include "core/files/save_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "core/files/file_error.h"
#include "core/files/platform/posix_path_walk.h"
#include "core/files/safe_file_writer.h"

namespace tovalune {
namespace {

using platform::Descriptor;
using platform::WalkedTarget;

// Whether the device found at target is a terminal. Opening it for writing is the only way to ask;
// no byte is written, it does not become the controlling terminal and does not wait.
bool IsTerminal(const WalkedTarget& target, const struct stat& found) {
    if (!S_ISCHR(found.st_mode)) return false;
    const Descriptor fd(::openat(target.folder.Get(), target.name.c_str(),
                                 O_WRONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    return fd.Valid() && ::fstat(fd.Get(), &st) == 0 && st.st_dev == found.st_dev &&
           st.st_ino == found.st_ino && ::isatty(fd.Get()) == 1;
}

}  // namespace

SaveTarget InspectSaveTarget(const std::string& path, const std::vector<InputFile>& inputs) {
    if (path.empty()) throw FileCreateError(path);
    WalkedTarget walked;
    if (const std::error_code error = platform::WalkToTarget(path, walked)) {
        throw FileCreateError(path, error);
    }
    SaveTarget target{path, SaveTargetKind::missing, false, std::nullopt};
    if (walked.name.empty() || (walked.found && S_ISDIR(walked.found->st_mode))) {
        throw FileCreateError(path, std::make_error_code(std::errc::is_a_directory));
    }
    if (!walked.found) return target;
    const struct stat& found = *walked.found;
    target.identity = std::pair<std::uint64_t, std::uint64_t>(found.st_dev, found.st_ino);
    for (const InputFile& input : inputs) {
        const std::optional<FileFacts> facts = FactsOfInput(input);
        if (facts && facts->identity == target.identity) throw FileCreateError(path, input.role);
    }
    platform::RefuseUnwritableTarget(walked, found, path);
    target.kind = S_ISREG(found.st_mode) ? SaveTargetKind::file : SaveTargetKind::inPlace;
    target.terminal = IsTerminal(walked, found);
    return target;
}

bool SaveTargetExists(const std::string& path) {
    WalkedTarget walked;
    if (path.empty() || platform::WalkToTarget(path, walked)) return false;
    return walked.name.empty() || walked.found.has_value();
}

void RefuseReadOnlyTarget(const std::string& path) {
    WalkedTarget walked;
    if (path.empty()) return;
    if (const std::error_code error = platform::WalkToTarget(path, walked)) {
        if (error == FileFault::untrustedLink) throw FileCreateError(path, error);
        return;
    }
    if (walked.found && !S_ISDIR(walked.found->st_mode)) {
        platform::RefuseUnwritableTarget(walked, *walked.found, path);
    }
}

}  // namespace tovalune
