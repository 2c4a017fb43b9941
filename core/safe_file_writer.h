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
// gets what the process's umask allows of 0666, and the umask itself is never touched). On any
// failure the target keeps its former content, the temporary file is removed and FileCreateError
// naming path as given is thrown (an exception from produce itself passes through unchanged).
// A symbolic link stays a link and its final target gets the content; a target that is not a
// regular file (a device, a FIFO) is written in place.
void SaveFileSafely(const std::string& path, const std::function<void(FileSink&)>& produce);

}  // namespace tovalune
