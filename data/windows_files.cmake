# The Windows user's guide of the Windows folder, README-Windows.txt, in Windows' own form (UTF-8
# with a mark, for Notepad, and CR LF line ends), made when CMake configures. README.md, the
# developer's guide to the Linux build, is not shipped there.

set(readme_source ${PROJECT_SOURCE_DIR}/docs/README-Windows.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme_source})
file(READ ${readme_source} readme)
string(REPLACE "\r\n" "\n" readme "${readme}")
string(REPLACE "\n" "\r\n" readme "${readme}")
string(ASCII 239 187 191 utf8_mark)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/README-Windows.txt "${utf8_mark}${readme}")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README-Windows.txt DESTINATION .)
