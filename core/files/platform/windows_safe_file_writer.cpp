// The safe save on Windows: a temporary file beside the target, marked to be deleted when its
// handle closes (so that however the process ends it goes), flushed, then unmarked and put in the
// target's place: a new file moved to its name in one step with write-through, an existing one
// replaced by the system's own replace, which keeps what the file was besides its content (its
// attributes, permissions, owner and creation time).

#include <windows.h>

#include <climits>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "core/files/buffered_file_sink.h"
#include "core/files/file_error.h"
#include "core/files/platform/save_step_hook.h"
#include "core/files/platform/windows_path.h"
#include "core/files/platform/windows_temporary_name.h"
#include "core/files/safe_file_writer.h"

namespace tovalune {
namespace {

using platform::SaveStep;

using platform::kTemporarySuffixLength;

constexpr int kTemporaryNameAttempts = 100;
constexpr int kMaxLinkDepth = 63;  // as Windows' own limit on links followed in one lookup
constexpr DWORD kLongestReparseData = 16 * 1024;  // MAXIMUM_REPARSE_DATA_BUFFER_SIZE
constexpr ULONG kRelativeLink = 1;                // SYMLINK_FLAG_RELATIVE
constexpr DWORD kLargestWrite = DWORD{1} << 30;
// Attributes of a replaced file that its replacement takes over.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::error_code SystemError(DWORD code) { return {static_cast<int>(code), std::system_category()}; }

// Whether the test seam fails step; when it does, the thread's last error holds its error.
bool StepFails(SaveStep step) {
    const int error = platform::SaveStepHookError(step);
    if (error == 0) return false;
    ::SetLastError(static_cast<DWORD>(error));
    return true;
}

// Closes a handle when it goes out of scope.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }

    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Returns false, with the system's last error set, when closing fails.
    bool Close() {
        if (!Valid()) return true;
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0;
    }

  private:
    HANDLE handle_;
};

class HandleSink final : public BufferedFileSink {
  public:
    HandleSink(HANDLE handle, const std::string& shownPath)
        : handle_(handle), shownPath_(shownPath) {}

  private:
    void WriteOut(std::string_view bytes) override {
        while (!bytes.empty()) {
            const DWORD size =
                bytes.size() < kLargestWrite ? static_cast<DWORD>(bytes.size()) : kLargestWrite;
            DWORD done = 0;
            if (!::WriteFile(handle_, bytes.data(), size, &done, nullptr)) {
                throw FileCreateError(shownPath_, LastSystemError());
            }
            bytes.remove_prefix(done);
        }
    }

    HANDLE handle_;
    const std::string& shownPath_;
};

// The folder part of a name with its separator ("" for a bare name), and the last part.
std::size_t NameStart(const std::wstring& path) {
    const auto separator = path.find_last_of(L"\\/:");
    return separator == std::wstring::npos ? 0 : separator + 1;
}

// The file a link or another reparse point leads to, as the system follows it; path itself when
// it leads nowhere.
std::wstring FinalTarget(const std::wstring& path) {
    const Handle file(::CreateFileW(path.c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid()) return path;
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(file.Get(), final.data(),
                                                         static_cast<DWORD>(final.size()), 0);
        if (length == 0) return path;
        if (length < final.size()) {
            final.resize(length);
            return final;
        }
        final.resize(length);
    }
}

void WriteInPlace(const std::wstring& target, const std::string& shownPath,
                  const std::function<void(FileSink&)>& produce) {
    Handle file(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) throw FileCreateError(shownPath, LastSystemError());
    HandleSink sink(file.Get(), shownPath);
    produce(sink);
    sink.Flush();
    if (!file.Close()) throw FileCreateError(shownPath, LastSystemError());
}

// Random names for files beside a target.
class NameDraw {
  public:
    NameDraw() : random_(std::random_device()()) {}
    std::wstring Beside(const std::wstring& target) {
        static constexpr std::wstring_view kLetters =
            L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
        std::wstring suffix(kTemporarySuffixLength, L' ');
        for (wchar_t& letter : suffix) letter = kLetters[pick(random_)];
        return platform::TemporaryNameBeside(target, suffix);
    }

  private:
    std::minstd_rand random_;
};

// Creates a new file beside the target under a name nobody else holds; a clash with an existing
// name (another save at the same moment) draws another name.
HANDLE CreateTemporary(const std::wstring& target, std::wstring& temporary) {
    NameDraw draw;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = draw.Beside(target);
        const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Marks the open file to be deleted when its handle closes, or takes the mark away.
bool DeleteOnClose(HANDLE file, bool remove) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = remove ? TRUE : FALSE;
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
}

// Gives the open temporary the creation time of the file it replaces; the other times are the
// new content's.
bool TakeCreationTime(HANDLE file, const std::wstring& target) {
    WIN32_FILE_ATTRIBUTE_DATA old{};
    if (!::GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &old)) return false;
    FILE_BASIC_INFO basic{};  // a time or attributes of 0: left as they are
    basic.CreationTime.LowPart = old.ftCreationTime.dwLowDateTime;
    basic.CreationTime.HighPart = static_cast<LONG>(old.ftCreationTime.dwHighDateTime);
    return ::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != 0;
}

// Puts temporary in the place of the existing target by the system's replace, which gives it
// the target's permissions (ACL), owner and what else the file was besides its content. The old
// file waits under a backup name during the swap, so that whichever step fails, it is under its
// own name again, or still is.
void ReplaceExisting(const std::wstring& target, const std::wstring& temporary,
                     const std::string& shownPath) {
    const std::wstring backup = NameDraw().Beside(target);
    if (StepFails(SaveStep::publish) ||
        !::ReplaceFileW(target.c_str(), temporary.c_str(), backup.c_str(), 0, nullptr, nullptr)) {
        const DWORD error = ::GetLastError();
        // The old file was moved to the backup name but the new one could not take its place.
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
            ::MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        }
        throw FileCreateError(shownPath, SystemError(error));
    }
    // The save is done: the new content has the target's name. A backup that cannot be deleted
    // (another program opened it meanwhile) is the old content under a hidden-looking name, not
    // a failed save.
    ::DeleteFileW(backup.c_str());
}

// existingAttributes: those of the file the save replaces, none for a new file.
void ReplaceThroughTemporary(const std::wstring& target, std::optional<DWORD> existingAttributes,
                             bool replace, const std::string& shownPath,
                             const std::function<void(FileSink&)>& produce) {
    std::wstring temporary;
    Handle file(CreateTemporary(target, temporary));
    if (!file.Valid()) throw FileCreateError(shownPath, LastSystemError());
    // From here on the temporary file goes with its handle, however the process ends (Ctrl+C, the
    // console closed, the process killed), until the mark is taken away just before the move.
    bool marked = DeleteOnClose(file.Get(), true);
    try {
        HandleSink sink(file.Get(), shownPath);
        produce(sink);
        sink.Flush();
        if (StepFails(SaveStep::finalFlush) || !::FlushFileBuffers(file.Get())) {
            throw FileCreateError(shownPath, LastSystemError());
        }
        if (existingAttributes && !TakeCreationTime(file.Get(), target)) {
            throw FileCreateError(shownPath, LastSystemError());
        }
        if (marked) {
            if (!DeleteOnClose(file.Get(), false)) {
                throw FileCreateError(shownPath, LastSystemError());
            }
            marked = false;
        }
        if (!file.Close()) throw FileCreateError(shownPath, LastSystemError());
        const DWORD kept = existingAttributes.value_or(0) & kKeptAttributes;
        if (kept != 0 && !::SetFileAttributesW(temporary.c_str(), kept)) {
            throw FileCreateError(shownPath, LastSystemError());
        }
        if (existingAttributes) {
            ReplaceExisting(target, temporary, shownPath);
        } else if (StepFails(SaveStep::publish) ||
                   !::MoveFileExW(
                       temporary.c_str(), target.c_str(),
                       MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0))) {
            const DWORD error = ::GetLastError();
            if (!replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
                throw FileExistsError(shownPath);
            }
            throw FileCreateError(shownPath, SystemError(error));
        }
    } catch (...) {
        file.Close();
        // A marked file went as its handle closed; its name may be another's by now.
        if (!marked) ::DeleteFileW(temporary.c_str());
        throw;
    }
}

// Throws the create error for a target this process could not open for writing in place: one
// with the read-only attribute, one its permissions deny, one another program holds locked.
void RefuseUnwritable(const std::wstring& target, DWORD attributes, const std::string& shownPath) {
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        throw FileCreateError(shownPath, FileFault::readOnlyFile);
    }
    const Handle probe(::CreateFileW(target.c_str(), GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe.Valid()) throw FileCreateError(shownPath, LastSystemError());
}

std::wstring WideOrThrow(const std::string& path) {
    std::wstring wide;
    if (!platform::WideName(path, wide)) throw FileCreateError(path, LastSystemError());
    return wide;
}

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The name a symbolic link holds, from its reparse data, made whole against the link's folder
// when it is relative. Returns false for anything but a symbolic link.
bool LinkTarget(const std::wstring& link, std::wstring& target) {
    const Handle file(::CreateFileW(
        link.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid()) return false;
    std::vector<unsigned char> data(kLongestReparseData);
    DWORD got = 0;
    if (!::DeviceIoControl(file.Get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                           kLongestReparseData, &got, nullptr)) {
        return false;
    }
    // The symbolic link's REPARSE_DATA_BUFFER, which only the driver kit declares.
    struct {
        ULONG tag;
        USHORT dataLength;
        USHORT reserved;
        USHORT substituteOffset;
        USHORT substituteLength;
        USHORT printOffset;
        USHORT printLength;
        ULONG flags;
    } head;
    if (got < sizeof head) return false;
    std::memcpy(&head, data.data(), sizeof head);
    if (head.tag != IO_REPARSE_TAG_SYMLINK) return false;
    const bool usePrint = head.printLength != 0;
    const std::size_t offset = usePrint ? head.printOffset : head.substituteOffset;
    const std::size_t length = usePrint ? head.printLength : head.substituteLength;
    if (sizeof head + offset + length > got) return false;
    std::wstring text(length / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data.data() + sizeof head + offset, length);
    if (text.empty()) return false;
    if (!usePrint && text.starts_with(L"\\??\\UNC\\")) {
        text.replace(0, 8, L"\\\\");
    } else if (!usePrint && text.starts_with(L"\\??\\")) {
        text.erase(0, 4);
    }
    target = (head.flags & kRelativeLink)
                 ? platform::JoinedName(link.substr(0, NameStart(link)), text)
                 : platform::SystemName(std::move(text));
    return true;
}

// The name that gets the content, links followed (a dangling one to the name it holds, which the
// save creates), and its attributes (INVALID_FILE_ATTRIBUTES with the system's last error set when
// it cannot be looked up).
std::wstring Resolve(const std::wstring& path, DWORD& attributes) {
    std::wstring current = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        attributes = ::GetFileAttributesW(current.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            return current;
        }
        std::wstring next;
        if (!LinkTarget(current, next)) {
            // Another kind of reparse point (a mount point, a file kept in the cloud): as the
            // system follows it.
            std::wstring target = FinalTarget(current);
            attributes = ::GetFileAttributesW(target.c_str());
            return target;
        }
        current = std::move(next);
    }
    attributes = INVALID_FILE_ATTRIBUTES;
    ::SetLastError(ERROR_CANT_RESOLVE_FILENAME);
    return current;
}

// Whether the name is a device (NUL, a console, a port), which takes the bytes where it is.
bool IsDevice(const std::wstring& path) {
    const Handle file(::CreateFileW(path.c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.Valid() && ::GetFileType(file.Get()) != FILE_TYPE_DISK;
}

}  // namespace

bool SaveTargetExists(const std::string& path) {
    std::wstring wide;
    if (path.empty() || !platform::WideName(path, wide)) return false;
    DWORD attributes = 0;
    Resolve(wide, attributes);
    return attributes != INVALID_FILE_ATTRIBUTES;
}

void RefuseReadOnlyTarget(const std::string& path) {
    std::wstring wide;
    if (path.empty() || !platform::WideName(path, wide)) return;
    DWORD attributes = 0;
    Resolve(wide, attributes);
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        (attributes & FILE_ATTRIBUTE_READONLY)) {
        throw FileCreateError(path, FileFault::readOnlyFile);
    }
}

void SaveFileSafely(const std::string& path, const std::function<void(FileSink&)>& produce,
                    Overwrite overwrite) {
    if (path.empty()) throw FileCreateError(path);
    DWORD attributes = 0;
    const std::wstring target = Resolve(WideOrThrow(path), attributes);
    const DWORD lookupError = attributes == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : 0;
    if (IsDevice(target)) {
        WriteInPlace(target, path, produce);
        return;
    }
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (!IsMissing(lookupError)) throw FileCreateError(path, SystemError(lookupError));
        ReplaceThroughTemporary(target, std::nullopt, overwrite == Overwrite::allow, path, produce);
        return;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        throw FileCreateError(path, std::make_error_code(std::errc::is_a_directory));
    }
    RefuseUnwritable(target, attributes, path);
    if (overwrite == Overwrite::refuse) throw FileExistsError(path);
    ReplaceThroughTemporary(target, attributes, true, path, produce);
}

}  // namespace tovalune
