#include <stdlib.h>

#include <filesystem>

#include "core/files/platform/user_template_folder.h"
#include "core/files/platform/windows_path.h"

namespace tovalune::platform {

std::string UserTemplateFolder() {
    // The wide form, so that a user name outside the ANSI code page comes through.
    const wchar_t* appData = ::_wgetenv(L"APPDATA");
    if (appData == nullptr || !std::filesystem::path(appData).is_absolute()) return {};
    return Utf8Text(std::wstring(appData) + L"\\tovalune");
}

bool UserTemplatesAreSeeded() { return false; }

}  // namespace tovalune::platform
