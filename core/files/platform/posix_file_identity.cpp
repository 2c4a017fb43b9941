/*
 * Reduces a stat result to a kind and an identity: names go through stat, standard streams through
 * fstat on their descriptors, and both end in FactsFrom.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/file_identity.h"

namespace tovalune {
namespace {

FileFacts FactsFrom(const struct stat& st) {
    const FileKind kind = S_ISREG(st.st_mode)   ? FileKind::regular
                          : S_ISDIR(st.st_mode) ? FileKind::folder
                                                : FileKind::other;
    // An inode number is unique only within its device, so the pair needs both.
    return FileFacts{kind, std::pair<std::uint64_t, std::uint64_t>(st.st_dev, st.st_ino)};
}

std::optional<FileFacts> FactsOfDescriptor(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return FactsFrom(st);
}

}  // namespace

std::optional<FileFacts> FactsOf(const std::string& path) {
    struct stat st {};
    // A link whose target is missing fails here too, giving nullopt.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FactsFrom(st);
}

std::optional<FileFacts> FactsOfStandardInput() { return FactsOfDescriptor(STDIN_FILENO); }

std::optional<FileFacts> FactsOfStandardOutput() { return FactsOfDescriptor(STDOUT_FILENO); }

}  // namespace tovalune
