#pragma once
// Saving a file so that no failure can destroy what it held before.

#include <functional>
#include <string>
#include <string_view>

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

// Writes the bytes that produce hands to its sink to a new file in the target's folder, flushes
// it to disk and only then gives it the target's name, keeping the target's permissions (a new
// file gets what the process's umask allows of 0666; the umask itself is never touched).
// - Nothing is left behind: on Linux the new file has no name until it is complete, so even a
//   killed process or a power cut leaves no file; where the file system cannot make such a file,
//   a hidden one beside the target (".name.XXXXXX") is removed again when SIGINT, SIGTERM, SIGHUP
//   or SIGPIPE ends the process (the signal then ends it as it would have; only SIGKILL at that
//   moment leaves the hidden file). On Windows it is removed however the process ends. No save
//   ever removes a file that another process left.
// - With Overwrite::refuse an existing target gives FileExistsError before anything is written,
//   and so does one that appears while the save runs (the new file gets its name only if the name
//   is still free). With Overwrite::allow the target is replaced in one step.
// - While a large file is written, what is complete is flushed to disk in steps on a second
//   thread (POSIX; on the caller's thread when no thread can be started), so the final flush has
//   little left to do; that flush, of the file and of its folder, still comes before the save
//   returns, and a failed step fails the save.
// - On any failure the target keeps its former content, the new file is removed and
//   FileCreateError naming path as given is thrown (an exception from produce itself passes
//   through unchanged). The old content stays readable through a descriptor opened before the
//   save, so produce may read the very file it replaces as it writes.
// - A symbolic link stays a link and its final target gets the content. On POSIX systems a link
//   in a sticky folder that others may write (such as /tmp) is followed only when it belongs to
//   this process's user or to the folder's owner, at every step of the chain, whatever the
//   system's own setting: any other gives FileCreateError with FileFault::untrustedLink, so that
//   nobody can point another user's save at a file of their choosing.
// - A target that is not a regular file (a device, a FIFO) is written in place, whatever
//   overwrite says.
// - A read-only target is never replaced: one without any write bit (read-only to root too; on
//   Windows, the read-only attribute) gives FileCreateError with the reason
//   FileFault::readOnlyFile, and one this process may not write gives the system's reason
//   (permission denied, a read-only file system); a writable file in a folder that takes no new
//   file gives the folder's error. Either way the target is left as it was.
// path is UTF-8 on every system.
//   SaveFileSafely("a.ust", [](FileSink& s) { s.Write("[#SETTING]\r\n"); }, Overwrite::refuse);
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
