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

// Whether a first start copies the installed templates into that folder for the user to edit. On
// Linux it does: the installed ones are the package's, read-only. On Windows it does not: the
// templates folder beside the unpacked program is the user's own, and a copy elsewhere would
// silently take the place of the files they edit; the user folder is read only when the user
// has put templates there.
bool UserTemplatesAreSeeded();

}  // namespace tovalune::platform
