/*
 * Supplies the Linux help lines from string literals, so the returned views stay valid for the
 * whole run.
 */
#include "cli/platform/template_places.h"

namespace tovalune::platform {

std::string_view UserTemplatePlaceLine() {
    return "    2. $XDG_CONFIG_HOME/tovalune/（未設定なら ~/.config/tovalune/）\n";
}

std::string_view InstalledTemplatePlaceLine() {
    return "    3. tovalune-cli のあるフォルダーの ../share/tovalune/templates/\n";
}

}  // namespace tovalune::platform
