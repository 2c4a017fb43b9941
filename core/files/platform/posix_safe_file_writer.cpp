#include "core/files/safe_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <random>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "core/files/buffered_file_sink.h"
#include "core/files/file_error.h"

namespace tovalune {
namespace {

constexpr off_t kWriteBackSpan = off_t{8} << 20;
constexpr int kMaxLinkDepth = 40;  // as the kernel's own limit on nested links
constexpr std::size_t kTemporarySuffixLength = 6;
constexpr std::size_t kLongestTemporaryStem = 255 - 2 - kTemporarySuffixLength;  // NAME_MAX
constexpr int kTemporaryNameAttempts = 100;

// Flushes a file being written to disk in steps, on a thread of its own, so that the final fsync
// has only the last step left to do. Starting the write-back alone (sync_file_range) still leaves
// the disk's own cache to flush at the end, which on some disks costs as much as the writing
// itself; a flush of what is written so far makes those bytes durable while the next ones are
// made. The first failed step is kept for Stop: the system reports a write-back error only once
// for an open file, so the final fsync might not see it again.
class StepFlusher {
  public:
    explicit StepFlusher(int fd) : fd_(fd) {}
    ~StepFlusher() { Stop(); }
    StepFlusher(const StepFlusher&) = delete;
    StepFlusher& operator=(const StepFlusher&) = delete;

    // Asks for a flush of what is written so far and returns at once.
    void Request() {
        {
            const std::lock_guard lock(mutex_);
            requested_ = true;
        }
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { Run(); });
            } catch (const std::system_error&) {
                return;  // no thread to spare: the final fsync does all the flushing
            }
        }
        changed_.notify_one();
    }

    // Waits for the flush under way, if any, drops one only asked for (the final fsync does its
    // work) and returns the error of the first flush that failed.
    std::error_code Stop() {
        if (thread_.joinable()) {
            {
                const std::lock_guard lock(mutex_);
                stop_ = true;
            }
            changed_.notify_one();
            thread_.join();
        }
        return error_;
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return requested_ || stop_; });
            if (stop_) return;
            requested_ = false;
            lock.unlock();
#ifdef __linux__
            const bool failed = ::fdatasync(fd_) != 0 && errno != EINTR;
#else
            const bool failed = ::fsync(fd_) != 0 && errno != EINTR;
#endif
            const std::error_code error = failed ? LastSystemError() : std::error_code();
            lock.lock();
            if (failed && !error_) error_ = error;
        }
    }

    int fd_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool requested_ = false;
    bool stop_ = false;
    std::error_code error_;
    std::thread thread_;
};

// Writes to an open descriptor; every failure is the create error of the file the user named.
// With flushing in steps, each span of kWriteBackSpan bytes is flushed to disk as soon as it is
// complete, beside the writing of the next, so that a large file does not pile up for the final
// fsync to write all at once.
class DescriptorSink final : public BufferedFileSink {
  public:
    DescriptorSink(int fd, const std::string& shownPath, bool flushInSteps)
        : fd_(fd), shownPath_(shownPath), flushInSteps_(flushInSteps), flusher_(fd) {}

    // Ends the flushing in steps; throws FileCreateError when one of them failed.
    void StopFlushing() {
        if (const std::error_code error = flusher_.Stop()) throw FileCreateError(shownPath_, error);
    }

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
            flusher_.Request();
            flushedUpTo_ = written_;
        }
    }

    int fd_;
    const std::string& shownPath_;
    bool flushInSteps_;
    StepFlusher flusher_;
    off_t written_ = 0;
    off_t flushedUpTo_ = 0;  // where the bytes not yet asked to be flushed start
};

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the file that really receives the content (which may not exist yet),
// so that the link itself is never replaced by a regular file.
std::string FinalTarget(const std::string& path, const std::string& shownPath) {
    std::string current = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) return current;
            throw FileCreateError(shownPath, LastSystemError());
        }
        if (!S_ISLNK(st.st_mode)) return current;
        std::vector<char> link(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t size = ::readlink(current.c_str(), link.data(), link.size() - 1);
        if (size < 0) throw FileCreateError(shownPath, LastSystemError());
        std::string next(link.data(), static_cast<std::size_t>(size));
        if (next.empty() || next[0] != '/') next = DirectoryOf(current) + "/" + next;
        current = std::move(next);
    }
    throw FileCreateError(shownPath,
                          std::make_error_code(std::errc::too_many_symbolic_link_levels));
}

// Creates a new file beside the target under a name nobody else holds. The mode 0666 lets the
// kernel apply the process's umask, as for any new file; a clash with an existing name (another
// save at the same moment) draws another name.
int CreateTemporary(const std::string& directory, const std::string& name, std::string& temporary) {
    static constexpr std::string_view kLetters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::minstd_rand random(seed());
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        std::string suffix(kTemporarySuffixLength, ' ');
        for (char& letter : suffix) letter = kLetters[pick(random)];
        temporary = directory + "/." + name + "." + suffix;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A target the user could not open for writing in place is read-only to them, although the
// folder's permission would let a rename replace it. Root passes every permission check, so a
// file without any write bit is read-only for root too.
void RefuseReadOnly(const std::string& target, mode_t mode, const std::string& shownPath) {
    if ((mode & 0222) == 0) throw FileCreateError(shownPath, FileFault::readOnlyFile);
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        throw FileCreateError(shownPath, LastSystemError());
    }
}

void WriteInPlace(const std::string& target, const std::string& shownPath,
                  const std::function<void(FileSink&)>& produce) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) throw FileCreateError(shownPath, LastSystemError());
    try {
        DescriptorSink sink(fd, shownPath, false);
        produce(sink);
        sink.Flush();
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) throw FileCreateError(shownPath, LastSystemError());
}

void ReplaceThroughTemporary(const std::string& target, const struct stat* existing,
                             const std::string& shownPath,
                             const std::function<void(FileSink&)>& produce) {
    const std::string directory = DirectoryOf(target);
    // The name is cut so that ".", the name, "." and the suffix still fit a longest file name.
    const std::string name = BaseNameOf(target).substr(0, kLongestTemporaryStem);
    std::string temporary;
    const int fd = CreateTemporary(directory, name, temporary);
    if (fd < 0) throw FileCreateError(shownPath, LastSystemError());
    try {
        if (existing && ::fchmod(fd, existing->st_mode & 07777) != 0) {
            throw FileCreateError(shownPath, LastSystemError());
        }
        if (existing && (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid())) {
            // Only root may give a file away; for anyone else the new file is theirs, as it
            // would be from any editor that saves by replacing.
            [[maybe_unused]] const int ignored = ::fchown(fd, existing->st_uid, existing->st_gid);
        }
        DescriptorSink sink(fd, shownPath, true);
        produce(sink);
        sink.Flush();
        sink.StopFlushing();
        if (::fsync(fd) != 0) throw FileCreateError(shownPath, LastSystemError());
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::error_code error = LastSystemError();
        ::unlink(temporary.c_str());
        throw FileCreateError(shownPath, error);
    }
    // Makes the rename itself durable; the new content is already complete either way.
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace

bool SaveTargetExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

void RefuseReadOnlyTarget(const std::string& path) {
    struct stat st {};
    if (!path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        RefuseReadOnly(path, st.st_mode, path);
    }
}

void SaveFileSafely(const std::string& path, const std::function<void(FileSink&)>& produce) {
    if (path.empty()) throw FileCreateError(path);
    const std::string target = FinalTarget(path, path);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            throw FileCreateError(path, std::make_error_code(std::errc::is_a_directory));
        }
        RefuseReadOnly(target, st.st_mode, path);
        if (!S_ISREG(st.st_mode)) {
            WriteInPlace(target, path, produce);
            return;
        }
        ReplaceThroughTemporary(target, &st, path, produce);
        return;
    }
    if (errno != ENOENT) throw FileCreateError(path, LastSystemError());
    ReplaceThroughTemporary(target, nullptr, path, produce);
}

}  // namespace tovalune
