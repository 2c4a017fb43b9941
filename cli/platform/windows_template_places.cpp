/*
 * Gives the Windows help lines from string literals, whose doubled backslashes print as single
 * ones.
 */
#include "cli/platform/template_places.h"

namespace tovalune::platform {

std::string_view UserTemplatePlaceLine() { return "    2. %APPDATA%\\tovalune\\\n"; }

std::string_view InstalledTemplatePlaceLine() {
    return "    3. tovalune-cli.exe のあるフォルダーの templates\\\n";
}

}  // namespace tovalune::platform
