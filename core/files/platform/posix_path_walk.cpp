/*
 * Resolves a path in user space, one name at a time, through O_PATH descriptors. WalkToTarget
 * holds a queue of names still to visit and the open folder they are relative to: a link's text
 * goes to the front of the queue, a folder becomes the new base, and the last name is handed back
 * with its folder. RefuseUnwritableTarget then judges what was found there.
 */
#include "core/files/platform/posix_path_walk.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <string_view>
#include <vector>

#include "core/files/file_error.h"

namespace tovalune::platform {
namespace {

constexpr int kMaxLinkDepth = 40;  // as the kernel's own limit on links followed in one lookup

std::error_code Errc(std::errc code) { return std::make_error_code(code); }

// Opens name in at as it is: a link as the link, a FIFO without waiting for its reader.
Descriptor OpenAsItIs(int at, const char* name) {
    return Descriptor(::openat(at, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
}

// With "b/c" still waiting, a link text "x//./y" makes the queue x, y, b, c. ".." is kept, since
// only opening it gives the real parent.
void AddComponents(std::string_view text, std::deque<std::string>& components) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t slash = std::min(text.find('/', start), text.size());
        const std::string_view part = text.substr(start, slash - start);
        if (!part.empty() && part != ".") parts.emplace_back(part);
        start = slash + 1;
    }
    // A trailing slash asks for a folder.
    if (!text.empty() && text.back() == '/') parts.emplace_back(".");
    components.insert(components.begin(), parts.begin(), parts.end());
}

// The text of the link open as link.
std::error_code ReadLink(const Descriptor& link, std::string& text) {
    std::vector<char> buffer(static_cast<std::size_t>(PATH_MAX) + 1);
    // The empty path makes the call read the link that the descriptor itself refers to.
    const ssize_t size = ::readlinkat(link.Get(), "", buffer.data(), buffer.size() - 1);
    if (size < 0) return LastSystemError();
    // An empty text would add no names, and the walk would carry on as if the link were its own
    // folder.
    if (size == 0) return Errc(std::errc::no_such_file_or_directory);
    text.assign(buffer.data(), static_cast<std::size_t>(size));
    return {};
}

}  // namespace

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

// The member is cleared even if closing fails, so the destructor cannot close a reused number.
bool Descriptor::Close() { return ::close(std::exchange(fd_, -1)) == 0; }

bool SharedFolderTrusts(int folder, uid_t owner) {
    struct stat st {};
    if (::fstat(folder, &st) != 0) return false;
    // Mode 1777 counts as shared; 0777 (not sticky) and 1775 (not writable by others) do not.
    const bool shared = (st.st_mode & S_ISVTX) && (st.st_mode & S_IWOTH);
    return !shared || owner == ::geteuid() || owner == st.st_uid;
}

void RefuseUnwritableTarget(const WalkedTarget& target, const struct stat& found,
                            const std::string& shownPath) {
    const bool fifoOrFile = S_ISFIFO(found.st_mode) || S_ISREG(found.st_mode);
    if (fifoOrFile && !SharedFolderTrusts(target.folder.Get(), found.st_uid)) {
        throw FileCreateError(shownPath, FileFault::untrustedFile);
    }
    // 0444 & 0222 is 0. The access check below would not stop root.
    if ((found.st_mode & 0222) == 0) throw FileCreateError(shownPath, FileFault::readOnlyFile);
    // AT_EACCESS asks for the effective user, as an open would; the default is the real one.
    if (::faccessat(target.folder.Get(), target.name.c_str(), W_OK, AT_EACCESS) != 0) {
        throw FileCreateError(shownPath, LastSystemError());
    }
}

std::error_code WalkToTarget(const std::string& path, WalkedTarget& target) {
    std::deque<std::string> components;
    AddComponents(path, components);
    Descriptor folder(
        ::openat(AT_FDCWD, path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) return LastSystemError();
    int links = 0;
    while (!components.empty()) {
        std::string name = std::move(components.front());
        components.pop_front();
        const bool last = components.empty();
        // For "a/" the queue is a, ".": a was not last, so it had to be a folder and is now the
        // base.
        if (name == "." && last) break;
        Descriptor opened = OpenAsItIs(folder.Get(), name.c_str());
        if (!opened.Valid()) {
            // Only the last name may be missing. After a dangling link, that is the name the link
            // points to.
            if (errno != ENOENT || !last) return LastSystemError();
            target = {std::move(folder), std::move(name), std::nullopt};
            return {};
        }
        struct stat st {};
        if (::fstat(opened.Get(), &st) != 0) return LastSystemError();
        if (S_ISLNK(st.st_mode)) {
            // Counted over the whole walk, so a link to itself ends with an error at the 41st
            // step.
            if (++links > kMaxLinkDepth) return Errc(std::errc::too_many_symbolic_link_levels);
            if (!SharedFolderTrusts(folder.Get(), st.st_uid)) return FileFault::untrustedLink;
            std::string text;
            if (const std::error_code error = ReadLink(opened, text)) return error;
            // A relative text continues from the folder that holds the link.
            if (text.starts_with('/')) {
                folder = Descriptor(::openat(AT_FDCWD, "/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (!folder.Valid()) return LastSystemError();
            }
            AddComponents(text, components);
            continue;
        }
        // A final ".." is entered as a folder instead, leaving the target's name empty.
        if (last && name != "..") {
            target = {std::move(folder), std::move(name), st};
            return {};
        }
        if (!S_ISDIR(st.st_mode)) return Errc(std::errc::not_a_directory);
        // The assignment swaps, so the former folder is closed when opened goes out of scope.
        folder = std::move(opened);
    }
    target = {std::move(folder), {}, std::nullopt};
    return {};
}

}  // namespace tovalune::platform
