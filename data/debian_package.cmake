# The Debian package made by `cpack` (make package): everything `cmake --install` puts in place,
# under /usr, with its dependencies computed from the shared libraries the programs use.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovalune)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tovalune developers")
set(CPACK_PACKAGE_CONTACT ${TOVALUNE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "UST maker for the recording lists of UTAU voice libraries")
set(CPACK_PACKAGE_DESCRIPTION
"Tovalune turns the recording list of a voice library for the singing synthesis
program UTAU into a UST file in which every sound of every recording is one
note, ready for setting up the recorded samples.

The window opens a list, cleans it, and writes the UST byte for byte in
Shift-JIS, with single or continuous lyrics, a leading dash, a prefix, a suffix
and a pitch of the user's choice. The command line tovalune-cli does the same
from a script.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Japanese text needs a font that holds it, and Qt's own dialogs speak Japanese with its
# translations; the program runs without either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk, qt6-translations-l10n")

# The same modes on every machine, whatever the umask of whoever builds the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
