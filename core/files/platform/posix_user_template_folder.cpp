/*
 * Builds the folder's name from the environment afresh on each call, without creating the folder
 * or checking that it exists.
 */
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "core/files/platform/user_template_folder.h"

namespace tovalune::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUserFolderName = "tovalune";

// Unset and empty both come back as empty text, since a std::string must not be built from a null
// pointer.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::string UserTemplateFolder() {
    const fs::path xdg = Environment("XDG_CONFIG_HOME");
    if (xdg.is_absolute()) return (xdg / kUserFolderName).string();
    const std::string home = Environment("HOME");
    if (home.empty()) return {};
    return (fs::path(home) / ".config" / kUserFolderName).string();
}

bool UserTemplatesAreSeeded() { return true; }

}  // namespace tovalune::platform
