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

// Writes the bytes that produce hands to its sink to a temporary file beside the target, flushes
// it to disk and then puts it in the target's place, keeping the target's permissions (a new file
// gets what the process's umask allows of 0666; the umask itself is never touched). While a large
// file is written, what is complete is flushed to disk in steps on a second thread (POSIX), so the
// final flush has little left to do; that flush, of the file and of its folder, still comes before
// the save returns, and a failed step fails the save. On any failure the target keeps its former
// content, the temporary file is removed and FileCreateError naming path as given is thrown (an
// exception from produce itself passes through unchanged). A symbolic link stays a link and its
// final target gets the content; a target that is not a regular file (a device, a FIFO) is written
// in place. A read-only target is never replaced: one without any write bit (read-only to root too;
// on Windows, the read-only attribute) gives FileCreateError with the reason
// FileFault::readOnlyFile, and one this process may not write gives the system's reason (permission
// denied, a read-only file system); a writable file in a folder that takes no new file gives the
// folder's error. Either way the target is left as it was. path is UTF-8 on every system.
void SaveFileSafely(const std::string& path, const std::function<void(FileSink&)>& produce);

// Whether saving to path would replace something that is there. Links are followed, so a
// dangling link, whose target the save creates and through which it writes, does not count; nor
// does a name that cannot be looked up (the save then gives its error).
bool SaveTargetExists(const std::string& path);

// Throws the FileCreateError that SaveFileSafely would throw for path because its target is
// read-only, so a front end can refuse before it asks to replace the file; does nothing for any
// other target, a missing one included.
void RefuseReadOnlyTarget(const std::string& path);

}  // namespace tovalune
