/*
 * Asks the kernel, through the link /proc/self/exe, where the running program lies, falling back
 * to argv0, or an empty string for null.
 */
#include "core/files/executable_path.h"

#include <filesystem>
#include <system_error>

namespace tovalune {

std::string ExecutablePath(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.string();
    return argv0 == nullptr ? std::string() : std::string(argv0);
}

}  // namespace tovalune
