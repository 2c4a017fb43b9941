#pragma once
// How --help names the places searched for templates after the working folder, as
// DefaultTemplateSearch has them on this system; one source per platform.

#include <string_view>

namespace tovalune::platform {

// The help's second and third places, each an indented, numbered line ending in LF:
// "    2. $XDG_CONFIG_HOME/tovalune/（未設定なら ~/.config/tovalune/）" on Linux.
std::string_view UserTemplatePlaceLine();
std::string_view InstalledTemplatePlaceLine();

}  // namespace tovalune::platform
