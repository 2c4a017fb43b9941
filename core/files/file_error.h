#pragma once
// The failures of file operations. Messages are UTF-8 and name the file as the caller gave it.
//
// A message's first line says what failed; where the system gave a reason, a second line says
// it in Japanese, for example
//   ファイル out/a.ust を作成できません
//   フォルダーがありません

#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

#include "core/text/core_messages.h"
#include "core/text/tovalune_error.h"

namespace tovalune {

// What was being done to the file when an error came: the same error can mean another thing
// (a missing name is the file itself when reading, its folder when creating).
enum class FileAccess { read, write };

// Reasons the tool finds itself, with no error of the system behind them.
enum class FileFault {
    readOnlyFile = 1,  // the file has no write permission for the user, or no write bit at all
    // The output is a file the same work reads: saving would destroy its own input.
    recordingList,
    headerTemplate,
    bodyTemplate,
    untrustedLink,  // a symbolic link in a sticky folder that others may write, owned by
                    // neither this process's user nor the folder's owner
    untrustedFile,  // a FIFO or file in such a folder, owned by neither of them
    targetChanged,  // what stands at the target is no longer what was looked at before writing
    terminal,       // the target is a terminal, which is given no result
};
const std::error_category& FileFaultCategory();
std::error_code make_error_code(FileFault fault);

// The reason line for an error, in Japanese, for every cause the commands can meet (a missing
// file or folder, no permission, a read-only file or file system, a full disk, a quota or the
// file-size limit, a folder where a file was meant, a name too long, too many links, a device
// that is not there, a program's file in use, an input/output error, no memory, ...; the table
// is in file_error.cpp). Any other error gives "システムエラーが発生しました（errno N）", or on
// Windows the system's own text. error is a system error (errno on POSIX systems,
// GetLastError() on Windows), an errno value in std::generic_category(), or a FileFault.
std::string FileErrorReason(const std::error_code& error, FileAccess access);

// The error the system last reported on this thread, as a system error.
std::error_code LastSystemError();

class FileError : public TovaluneError {
  public:
    FileError(const std::string& message, std::string path)
        : TovaluneError(message), path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// "ファイル %s は開けません": the file could not be opened or read. Without an error the message is
// that one line; with one, its reason follows on a second line.
class FileOpenError : public FileError {
  public:
    explicit FileOpenError(const std::string& path)
        : FileError(CannotOpenFileMessage(path), path) {}
    FileOpenError(const std::string& path, const std::error_code& error)
        : FileError(CannotOpenFileMessage(path) + "\n" + FileErrorReason(error, FileAccess::read),
                    path) {}
    // With a reason the tool found itself, in Japanese, as the second line.
    FileOpenError(const std::string& path, std::string_view reason)
        : FileError(CannotOpenFileMessage(path) + "\n" + std::string(reason), path) {}
};

// "ファイル %s を作成できません": the file could not be created or written. Without an error the
// message is that one line; with one, its reason follows on a second line.
class FileCreateError : public FileError {
  public:
    explicit FileCreateError(const std::string& path)
        : FileError(CannotCreateFileMessage(path), path) {}
    FileCreateError(const std::string& path, const std::error_code& error)
        : FileError(
              CannotCreateFileMessage(path) + "\n" + FileErrorReason(error, FileAccess::write),
              path) {}
    // With a reason the tool found itself, in Japanese, as the second line.
    FileCreateError(const std::string& path, std::string_view reason)
        : FileError(CannotCreateFileMessage(path) + "\n" + std::string(reason), path) {}
};

// "ファイル %s は既にあります": the file was not to be replaced without the user's consent, and is
// there (it may have appeared while the new one was written).
class FileExistsError : public FileError {
  public:
    explicit FileExistsError(const std::string& path) : FileError(FileExistsMessage(path), path) {}
};

}  // namespace tovalune

template <>
struct std::is_error_code_enum<tovalune::FileFault> : std::true_type {};
