// The safe save on Linux: the path is walked one name at a time from open folders (see
// WalkToTarget), so that every link on the way is judged as the kernel's fs.protected_symlinks
// would judge it; the new file is made without a name in the target's folder and linked in only
// when complete.

#include "core/files/safe_file_writer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/files/buffered_file_sink.h"
#include "core/files/file_error.h"
#include "core/files/one_slot_worker.h"
#include "core/files/platform/posix_file_size_signal.h"
#include "core/files/platform/posix_path_walk.h"
#include "core/files/platform/posix_temporary_cleanup.h"
#include "core/files/platform/save_step_hook.h"
#include "core/files/save_target.h"

namespace tovalune {
namespace {

using platform::Descriptor;
using platform::SaveStep;
using platform::WalkedTarget;
using Target = WalkedTarget;

constexpr off_t kWriteBackSpan = off_t{8} << 20;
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

// A device or a FIFO, opened without truncating and checked through its descriptor, so that
// nothing is written to a file swapped in since it was looked at (a hard link to a regular file
// put where the FIFO was): what is written to is what was found.
void WriteInPlace(const Target& target, const struct stat& found, const std::string& shownPath,
                  const std::function<void(FileSink&)>& produce) {
    if (StepFails(SaveStep::openInPlace)) throw FileCreateError(shownPath, LastSystemError());
    Descriptor fd(::openat(target.folder.Get(), target.name.c_str(),
                           O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!fd.Valid()) {
        if (errno == ELOOP) throw FileCreateError(shownPath, FileFault::targetChanged);
        throw FileCreateError(shownPath, LastSystemError());
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) throw FileCreateError(shownPath, LastSystemError());
    if (S_ISREG(st.st_mode) || st.st_dev != found.st_dev || st.st_ino != found.st_ino) {
        throw FileCreateError(shownPath, FileFault::targetChanged);
    }
    const platform::FileSizeSignalIgnored sizeLimitIsAnError;
    DescriptorSink sink(fd.Get(), shownPath, false);
    produce(sink);
    sink.Flush();
    if (!fd.Close()) throw FileCreateError(shownPath, LastSystemError());
}

void WriteNewFile(const Target& target, const struct stat* existing, bool replace,
                  const std::string& shownPath, const std::function<void(FileSink&)>& produce) {
    // Before the new file's guard, which then leaves SIGXFSZ alone.
    const platform::FileSizeSignalIgnored sizeLimitIsAnError;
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

// Whether found is what was looked at before: the same kind and, for a device or FIFO, the same
// one.
bool StillWhatWasFound(const SaveTarget& expected, const std::optional<struct stat>& found) {
    if (!found) return expected.kind != SaveTargetKind::inPlace;
    const bool inPlace = !S_ISREG(found->st_mode);
    if (inPlace != (expected.kind == SaveTargetKind::inPlace)) return false;
    return !inPlace || expected.identity ==
                           std::pair<std::uint64_t, std::uint64_t>(found->st_dev, found->st_ino);
}

}  // namespace

void SaveFileSafely(const SaveTarget& expected, const std::function<void(FileSink&)>& produce,
                    Overwrite overwrite) {
    const std::string& path = expected.path;
    if (path.empty()) throw FileCreateError(path);
    Target target;
    if (const std::error_code error = platform::WalkToTarget(path, target)) {
        throw FileCreateError(path, error);
    }
    if (target.name.empty() || (target.found && S_ISDIR(target.found->st_mode))) {
        throw FileCreateError(path, std::make_error_code(std::errc::is_a_directory));
    }
    if (!StillWhatWasFound(expected, target.found)) {
        throw FileCreateError(path, FileFault::targetChanged);
    }
    if (!target.found) {
        WriteNewFile(target, nullptr, overwrite == Overwrite::allow, path, produce);
        return;
    }
    const struct stat& found = *target.found;
    platform::RefuseUnwritableTarget(target, found, path);
    if (!S_ISREG(found.st_mode)) {
        WriteInPlace(target, found, path, produce);
        return;
    }
    if (overwrite == Overwrite::refuse) throw FileExistsError(path);
    WriteNewFile(target, &found, true, path, produce);
}

void SaveFileSafely(const std::string& path, const std::function<void(FileSink&)>& produce,
                    Overwrite overwrite) {
    SaveFileSafely(InspectSaveTarget(path, {}), produce, overwrite);
}

}  // namespace tovalune
