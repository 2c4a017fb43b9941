#pragma once
// Saving a file so that no failure can destroy what it held before.

#include <functional>
#include <string>
#include <string_view>

#include "core/files/save_target.h"

namespace tovalune {

// Receives the bytes of a file being saved, in order.
class FileSink {
  public:
    virtual ~FileSink() = default;
    // Throws FileCreateError when the bytes cannot be written.
    virtual void Write(std::string_view bytes) = 0;
};

// Whether a save may replace a file that is at its target: only when the user agreed (--force,
// or Yes to the window's question); a file the user was not asked about is never replaced.
enum class Overwrite { refuse, allow };

// Writes what produce hands its sink to a new file beside the target, flushes it to disk and only
// then gives it the target's name in one step, keeping the target's permissions (a new file gets
// what the umask allows of 0666); a device or a FIFO is written in place instead.
// Throws, always naming target.path as given:
// - FileExistsError with Overwrite::refuse when a file is there, or appears while the save runs;
// - FileCreateError with the system's reason (a full disk, the file-size limit as "ファイルが大き
//   すぎます", a failed flush, a missing folder, a name with a trailing '/' that is no folder...);
// - FileCreateError with FileFault::targetChanged when a device or FIFO stands where none was
//   looked at, or another one, or when one looked at is gone: nothing is then written to it;
// - FileCreateError for every refusal of InspectSaveTarget (a read-only target, an untrusted
//   link, FIFO or file), checked again on the save's own walk;
// - what produce throws, unchanged.
// What survives a failure: the target's former content, whole; no new file, named or not (on
// Linux the new file has no name until it is complete; where the file system cannot make such a
// file a hidden one, ".name.XXXXXX", is removed by every signal a handler can catch, only SIGKILL
// then leaving it; on Windows it is removed however the process ends); no file another process
// left. The old content stays readable through a descriptor opened before the save, so produce
// may read the very file it replaces.
// How it goes:
// - The path is walked a name at a time without following anything unlooked at; a link stays a
//   link and its final target gets the content. On POSIX systems a link, FIFO or file in a sticky
//   folder that others may write (such as /tmp) is used only when it belongs to this process's
//   user or to the folder's owner, whatever the system's own settings.
// - A large file is flushed to disk in steps on a second thread while it is written (POSIX; on
//   the caller's thread when none can start); a failed step fails the save.
// - While it writes, SIGXFSZ is ignored (POSIX, when its action is the default one), so that the
//   file-size limit is an error and not the end of the process.
// target comes from InspectSaveTarget, so that the save writes what the front end decided on.
//   SaveFileSafely(InspectSaveTarget("a.ust", {}),
//                  [](FileSink& s) { s.Write("[#SETTING]\r\n"); }, Overwrite::refuse);
void SaveFileSafely(const SaveTarget& target, const std::function<void(FileSink&)>& produce,
                    Overwrite overwrite);

// The same for path (UTF-8) looked at just before: SaveFileSafely(InspectSaveTarget(path, {}), …).
void SaveFileSafely(const std::string& path, const std::function<void(FileSink&)>& produce,
                    Overwrite overwrite);

// Whether saving to path would replace something that is there. Links are followed, so a
// dangling link, whose target the save creates and through which it writes, does not count; nor
// does a name that cannot be looked up (the save then gives its error).
bool SaveTargetExists(const std::string& path);

// Throws the FileCreateError that SaveFileSafely would throw for path because its target is
// read-only or is reached through a link that is not to be trusted, so that a front end can
// refuse before it asks to replace the file; does nothing for any other target, a missing one
// included.
void RefuseReadOnlyTarget(const std::string& path);

}  // namespace tovalune
