// The safe save on Linux: the path is walked one name at a time from open folders, so that every
// link on the way is judged as the kernel's fs.protected_symlinks would judge it; the new file is
// made without a name in the target's folder and linked in only when complete.

#include "core/files/safe_file_writer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/files/buffered_file_sink.h"
#include "core/files/file_error.h"
#include "core/files/one_slot_worker.h"
#include "core/files/platform/posix_temporary_cleanup.h"
#include "core/files/platform/save_step_hook.h"

namespace tovalune {
namespace {

using platform::SaveStep;

constexpr off_t kWriteBackSpan = off_t{8} << 20;
constexpr int kMaxLinkDepth = 40;  // as the kernel's own limit on links followed in one lookup
constexpr std::size_t kTemporarySuffixLength = 6;
constexpr std::size_t kLongestTemporaryStem = 255 - 2 - kTemporarySuffixLength;  // NAME_MAX
constexpr int kTemporaryNameAttempts = 100;

// Whether the test seam fails step; when it does, errno holds its error.
bool StepFails(SaveStep step) {
    const int error = platform::SaveStepHookError(step);
    if (error == 0) return false;
    errno = error;
    return true;
}

std::error_code Errc(std::errc code) { return std::make_error_code(code); }

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Returns false, with errno set, when closing fails.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_;
};

// Where the content goes: a name in an open folder. An empty name stands for the folder itself.
struct Target {
    Descriptor folder;  // O_PATH
    std::string name;
};

Descriptor OpenFolder(int at, const char* name) {
    return Descriptor(::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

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

// A link is trusted unless it sits in a sticky folder that others may write and belongs to
// neither this process's user nor the folder's owner: the kernel's fs.protected_symlinks rule.
bool LinkTrusted(int folder, const struct stat& link) {
    struct stat st {};
    if (::fstat(folder, &st) != 0) return false;
    const bool shared = (st.st_mode & S_ISVTX) && (st.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == st.st_uid;
}

// Walks path one name at a time, following links (so that a link is never replaced by a
// regular file) to the name that gets the content, which may not exist yet. Returns the error
// that stopped the walk, if any.
std::error_code Resolve(const std::string& path, Target& target) {
    std::deque<std::string> components;
    AddComponents(path, components);
    Descriptor folder = OpenFolder(AT_FDCWD, path.starts_with('/') ? "/" : ".");
    if (!folder.Valid()) return LastSystemError();
    int links = 0;
    while (!components.empty()) {
        std::string name = std::move(components.front());
        components.pop_front();
        const bool last = components.empty();
        if (name == "." || name == "..") {
            if (last) break;
            folder = OpenFolder(folder.Get(), name.c_str());
            if (!folder.Valid()) return LastSystemError();
            continue;
        }
        struct stat st {};
        if (::fstatat(folder.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !last) return LastSystemError();
            target = {std::move(folder), std::move(name)};
            return {};
        }
        if (S_ISLNK(st.st_mode)) {
            if (++links > kMaxLinkDepth) return Errc(std::errc::too_many_symbolic_link_levels);
            if (!LinkTrusted(folder.Get(), st)) return FileFault::untrustedLink;
            std::vector<char> text(static_cast<std::size_t>(PATH_MAX) + 1);
            const ssize_t size =
                ::readlinkat(folder.Get(), name.c_str(), text.data(), text.size() - 1);
            if (size < 0) return LastSystemError();
            if (size == 0) return Errc(std::errc::no_such_file_or_directory);
            const std::string_view linkText(text.data(), static_cast<std::size_t>(size));
            if (linkText.starts_with('/')) {
                folder = OpenFolder(AT_FDCWD, "/");
                if (!folder.Valid()) return LastSystemError();
            }
            AddComponents(linkText, components);
            continue;
        }
        if (last) {
            target = {std::move(folder), std::move(name)};
            return {};
        }
        if (!S_ISDIR(st.st_mode)) return Errc(std::errc::not_a_directory);
        folder = OpenFolder(folder.Get(), name.c_str());
        if (!folder.Valid()) return LastSystemError();
    }
    target = {std::move(folder), {}};
    return {};
}

// Writes to an open descriptor; every failure is the create error of the file the user named.
// With flushing in steps, each span of kWriteBackSpan bytes is flushed to disk as soon as it is
// complete and the last flush is done, beside the writing of the next, so that a large file does
// not pile up for the final fsync to write all at once. Starting the write-back alone
// (sync_file_range) would still leave the disk's own cache to flush at the end, which on some
// disks costs as much as the writing itself. The first failed step fails the save: the system
// reports a write-back error only once for an open file, so the final fsync might not see it.
class DescriptorSink final : public BufferedFileSink {
  public:
    DescriptorSink(int fd, const std::string& shownPath, bool flushInSteps)
        : fd_(fd), shownPath_(shownPath), flushInSteps_(flushInSteps) {}

    // Waits for the flushing in steps; throws FileCreateError when one of them failed.
    void StopFlushing() { flusher_.Wait(); }

  private:
    void WriteOut(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t done = ::write(fd_, bytes.data(), bytes.size());
            if (done < 0) {
                if (errno == EINTR) continue;
                throw FileCreateError(shownPath_, LastSystemError());
            }
            bytes.remove_prefix(static_cast<std::size_t>(done));
            written_ += done;
        }
        if (flushInSteps_ && written_ - flushedUpTo_ >= kWriteBackSpan) {
            std::function<void()> flush = [this] {
                if (::fdatasync(fd_) != 0 && errno != EINTR) {
                    throw FileCreateError(shownPath_, LastSystemError());
                }
            };
            if (flusher_.PostIfFree(flush)) flushedUpTo_ = written_;
        }
    }

    int fd_;
    const std::string& shownPath_;
    bool flushInSteps_;
    off_t written_ = 0;
    off_t flushedUpTo_ = 0;  // where the bytes not yet asked to be flushed start
    OneSlotWorker flusher_;  // last: a flush under way ends before the rest goes
};

// The complete file, made under a name nobody else holds; a clash with an existing name (another
// save at the same moment) draws another name.
std::string HiddenName(const std::string& target) {
    static constexpr std::string_view kLetters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static thread_local std::minstd_rand random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string suffix(kTemporarySuffixLength, ' ');
    for (char& letter : suffix) letter = kLetters[pick(random)];
    // The name is cut so that ".", the name, "." and the suffix still fit a longest file name.
    std::string name = ".";
    name.append(target, 0, kLongestTemporaryStem).append(".").append(suffix);
    return name;
}

// The file being made: without a name where the file system allows, otherwise under a hidden
// name that a fatal signal removes.
class NewFile {
  public:
    NewFile(const Target& target, const std::string& shownPath)
        : target_(target), shownPath_(shownPath) {
        if (!StepFails(SaveStep::createUnnamed)) {
            fd_ = Descriptor(
                ::openat(target.folder.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        }
        if (fd_.Valid()) {
            // Linking it in takes its name in /proc; without /proc it gets a hidden name instead.
            struct stat st {};
            if (::lstat(ProcName().c_str(), &st) == 0) return;
            fd_ = Descriptor();
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            throw FileCreateError(shownPath, LastSystemError());
        }
        for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
            fd_ = Descriptor(hidden_.Create(target.folder.Get(), HiddenName(target.name)));
            if (fd_.Valid() || errno != EEXIST) break;
        }
        if (!fd_.Valid()) throw FileCreateError(shownPath, LastSystemError());
        named_ = true;
    }
    ~NewFile() { Discard(); }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    int Fd() const { return fd_.Get(); }

    // Gives the complete file the target's name: replacing what is there when replace, otherwise
    // only if the name is free (FileExistsError when it is not), and closes it.
    void Publish(bool replace) {
        if (StepFails(SaveStep::publish)) throw FileCreateError(shownPath_, LastSystemError());
        const int folder = target_.folder.Get();
        if (!named_) {
            if (::linkat(AT_FDCWD, linkSource_.c_str(), folder, target_.name.c_str(),
                         AT_SYMLINK_FOLLOW) == 0) {
                published_ = true;
                // fsync has reported any write error; a close cannot lose the content now.
                fd_.Close();
                return;
            }
            if (errno != EEXIST) throw FileCreateError(shownPath_, LastSystemError());
            if (!replace) throw FileExistsError(shownPath_);
            // Replacing takes a rename, and that a name: a hidden one, for a moment.
            for (int attempt = 0;; ++attempt) {
                if (hidden_.Link(folder, HiddenName(target_.name), linkSource_) == 0) break;
                if (errno != EEXIST || attempt + 1 == kTemporaryNameAttempts) {
                    throw FileCreateError(shownPath_, LastSystemError());
                }
            }
            named_ = true;
        }
        if (!fd_.Close()) throw FileCreateError(shownPath_, LastSystemError());
        if (hidden_.Rename(target_.name, replace) != 0) {
            if (errno == EEXIST && !replace) throw FileExistsError(shownPath_);
            throw FileCreateError(shownPath_, LastSystemError());
        }
        published_ = true;
    }

  private:
    std::string ProcName() {
        linkSource_ = "/proc/self/fd/" + std::to_string(fd_.Get());
        return linkSource_;
    }

    void Discard() {
        if (named_ && !published_) hidden_.Remove();
    }

    const Target& target_;
    const std::string& shownPath_;
    Descriptor fd_;
    std::string linkSource_;  // the unnamed file's name in /proc
    platform::RemovedOnSignal hidden_;
    bool named_ = false;
    bool published_ = false;
};

// A target the user could not open for writing in place is read-only to them, although the
// folder's permission would let a rename replace it. Root passes every permission check, so a
// file without any write bit is read-only for root too.
void RefuseReadOnly(const Target& target, mode_t mode, const std::string& shownPath) {
    if ((mode & 0222) == 0) throw FileCreateError(shownPath, FileFault::readOnlyFile);
    if (::faccessat(target.folder.Get(), target.name.c_str(), W_OK, AT_EACCESS) != 0) {
        throw FileCreateError(shownPath, LastSystemError());
    }
}

void WriteInPlace(const Target& target, const std::string& shownPath,
                  const std::function<void(FileSink&)>& produce) {
    Descriptor fd(::openat(target.folder.Get(), target.name.c_str(),
                           O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!fd.Valid()) throw FileCreateError(shownPath, LastSystemError());
    DescriptorSink sink(fd.Get(), shownPath, false);
    produce(sink);
    sink.Flush();
    if (!fd.Close()) throw FileCreateError(shownPath, LastSystemError());
}

void WriteNewFile(const Target& target, const struct stat* existing, bool replace,
                  const std::string& shownPath, const std::function<void(FileSink&)>& produce) {
    NewFile file(target, shownPath);
    const int fd = file.Fd();
    if (existing && ::fchmod(fd, existing->st_mode & 07777) != 0) {
        throw FileCreateError(shownPath, LastSystemError());
    }
    if (existing && (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid())) {
        // Only root may give a file away; for anyone else the new file is theirs, as it would be
        // from any editor that saves by replacing.
        [[maybe_unused]] const int ignored = ::fchown(fd, existing->st_uid, existing->st_gid);
    }
    {
        DescriptorSink sink(fd, shownPath, true);
        produce(sink);
        sink.Flush();
        sink.StopFlushing();
    }
    if (StepFails(SaveStep::finalFlush) || ::fsync(fd) != 0) {
        throw FileCreateError(shownPath, LastSystemError());
    }
    file.Publish(replace);
    // Makes the new name itself durable; the new content is already complete either way.
    const Descriptor folder(::openat(target.folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Valid()) ::fsync(folder.Get());
}

}  // namespace

bool SaveTargetExists(const std::string& path) {
    Target target;
    if (path.empty() || Resolve(path, target)) return false;
    if (target.name.empty()) return true;  // a folder
    struct stat st {};
    return ::fstatat(target.folder.Get(), target.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

void RefuseReadOnlyTarget(const std::string& path) {
    Target target;
    if (path.empty()) return;
    if (const std::error_code error = Resolve(path, target)) {
        if (error == FileFault::untrustedLink) throw FileCreateError(path, error);
        return;
    }
    struct stat st {};
    if (!target.name.empty() &&
        ::fstatat(target.folder.Get(), target.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISDIR(st.st_mode)) {
        RefuseReadOnly(target, st.st_mode, path);
    }
}

void SaveFileSafely(const std::string& path, const std::function<void(FileSink&)>& produce,
                    Overwrite overwrite) {
    if (path.empty()) throw FileCreateError(path);
    Target target;
    if (const std::error_code error = Resolve(path, target)) throw FileCreateError(path, error);
    if (target.name.empty()) throw FileCreateError(path, Errc(std::errc::is_a_directory));
    struct stat st {};
    if (::fstatat(target.folder.Get(), target.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) throw FileCreateError(path, LastSystemError());
        WriteNewFile(target, nullptr, overwrite == Overwrite::allow, path, produce);
        return;
    }
    if (S_ISDIR(st.st_mode)) throw FileCreateError(path, Errc(std::errc::is_a_directory));
    // A link put there since the walk is neither followed nor replaced.
    if (S_ISLNK(st.st_mode)) throw FileExistsError(path);
    RefuseReadOnly(target, st.st_mode, path);
    if (!S_ISREG(st.st_mode)) {
        WriteInPlace(target, path, produce);
        return;
    }
    if (overwrite == Overwrite::refuse) throw FileExistsError(path);
    WriteNewFile(target, &st, true, path, produce);
}

}  // namespace tovalune
