/*
 * Tells what a path leads to, links followed, with the device and inode numbers that all hard
 * links to one file share; nullopt when stat fails.
 */
#include <sys/stat.h>

#include "core/files/file_identity.h"

namespace tovalune {

std::optional<FileFacts> FactsOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    const FileKind kind = S_ISREG(st.st_mode)   ? FileKind::regular
                          : S_ISDIR(st.st_mode) ? FileKind::folder
                                                : FileKind::other;
    return FileFacts{kind, std::pair<std::uint64_t, std::uint64_t>(st.st_dev, st.st_ino)};
}

}  // namespace tovalune
