#pragma once
// Walking a path to the name a save writes, so that what is judged is what is used: every name is
// opened without following it, looked at through that descriptor, and a link's text is read from
// the very link that was judged. Nobody can swap a link in between a look and a use.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace tovalune::platform {

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Descriptor();
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Returns false, with errno set, when closing fails.
    bool Close();

  private:
    int fd_;
};

// Where the content goes: a name in an open folder, and what stands there.
struct WalkedTarget {
    Descriptor folder;  // O_PATH
    std::string name;   // empty when the path names a folder (folder is then that folder)
    // What name held when the walk opened it, never a link (links are followed); nullopt when
    // nothing was there.
    std::optional<struct stat> found;
};

// Walks path (which is not empty) one name at a time, following links (so that a link is never
// replaced by a regular file) to the name that gets the content, which may not exist yet. A link
// in a sticky folder that others may write is followed only when SharedFolderTrusts says so.
// Returns the error that stopped the walk, if any (FileFault::untrustedLink for such a link).
std::error_code WalkToTarget(const std::string& path, WalkedTarget& target);

// The kernel's protected_symlinks, protected_fifos and protected_regular rule, applied whatever
// the system's own settings are: in a folder that is sticky and others may write (such as /tmp),
// only a link, FIFO or file of this process's user or of the folder's owner is to be trusted.
// True for every owner elsewhere, and false when the folder cannot be looked at.
bool SharedFolderTrusts(int folder, uid_t owner);

// Throws the FileCreateError naming shownPath that a save must give for found, what stands at
// target: FileFault::untrustedFile for a FIFO or file SharedFolderTrusts does not trust;
// FileFault::readOnlyFile for one without any write bit (read-only to root too); the system's
// reason for one this process may not open for writing, though the folder's permission would
// let a rename replace it. Does nothing for a device or a file that passes.
void RefuseUnwritableTarget(const WalkedTarget& target, const struct stat& found,
                            const std::string& shownPath);

}  // namespace tovalune::platform
