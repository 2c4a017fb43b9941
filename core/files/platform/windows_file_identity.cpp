/*
 * Finds the kind of file behind a path or a standard stream and, for a disk file, a volume and
 * index pair that tells whether two names lead to one file. Both routes end in the same query on
 * an open handle; a path's handle is opened and closed for it, a standard stream's is left open.
 */
#include <windows.h>

#include "core/files/file_identity.h"
#include "core/files/platform/windows_path.h"

namespace tovalune {
namespace {

FileFacts FactsOfHandle(HANDLE file) {
    FileFacts facts{FileKind::other, std::nullopt};
    BY_HANDLE_FILE_INFORMATION info{};
    // A pipe or console, or a disk file whose query fails, stays "other" with no identity.
    if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info)) {
        facts.kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::folder
                                                                        : FileKind::regular;
        // Widened before the shift, so the high half survives: high 1 and low 2 give 0x100000002.
        facts.identity = std::pair<std::uint64_t, std::uint64_t>(
            info.dwVolumeSerialNumber,
            (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow);
    }
    return facts;
}

std::optional<FileFacts> FactsOfStandardHandle(DWORD which) {
    const HANDLE stream = ::GetStdHandle(which);
    if (stream == INVALID_HANDLE_VALUE || stream == nullptr) return std::nullopt;
    return FactsOfHandle(stream);
}

}  // namespace

std::optional<FileFacts> FactsOf(const std::string& path) {
    std::wstring wide;
    // WideName accepts an empty name, so that is turned away here.
    if (path.empty() || !platform::WideName(path, wide)) return std::nullopt;
    // No access asked: only the file's facts are read. Backup semantics open folders too; links
    // are followed, as no FILE_FLAG_OPEN_REPARSE_POINT is given.
    const HANDLE file =
        ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    const FileFacts facts = FactsOfHandle(file);
    ::CloseHandle(file);
    return facts;
}

std::optional<FileFacts> FactsOfStandardInput() { return FactsOfStandardHandle(STD_INPUT_HANDLE); }

std::optional<FileFacts> FactsOfStandardOutput() {
    return FactsOfStandardHandle(STD_OUTPUT_HANDLE);
}

}  // namespace tovalune
