#include <windows.h>

#include "core/files/file_identity.h"
#include "core/files/platform/windows_path.h"

namespace tovalune {

std::optional<FileFacts> FactsOf(const std::string& path) {
    std::wstring wide;
    if (path.empty() || !platform::WideName(path, wide)) return std::nullopt;
    // No access asked: only the file's facts are read. Backup semantics open folders too; links
    // are followed, as no FILE_FLAG_OPEN_REPARSE_POINT is given.
    const HANDLE file =
        ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    FileFacts facts{FileKind::other, std::nullopt};
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info)) {
        facts.kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::folder
                                                                        : FileKind::regular;
        facts.identity = std::pair<std::uint64_t, std::uint64_t>(
            info.dwVolumeSerialNumber,
            (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow);
    }
    ::CloseHandle(file);
    return facts;
}

}  // namespace tovalune
