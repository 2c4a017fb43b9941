#pragma once
// Where a user keeps templates of their own: the one place the template search reads the
// environment, with one source per platform.

#include <string>

namespace tovalune::platform {

// On Linux $XDG_CONFIG_HOME/tovalune, or $HOME/.config/tovalune when XDG_CONFIG_HOME is unset,
// empty or relative (the XDG base directory rules ignore a relative one); empty when HOME is unset
// or empty too. On Windows %APPDATA%\tovalune, where Windows programs keep a user's settings; empty
// when APPDATA is unset or not an absolute path.
std::string UserTemplateFolder();

}  // namespace tovalune::platform
