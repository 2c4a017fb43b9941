# The plugin's files for UTAU and OpenUtau, in Shift-JIS with CR LF as both editors read them:
# plugin.txt, which names the menu entry and the program, and on Windows install.txt, with which
# UTAU installs the zip dropped on its window (scripts/dist-windows.sh puts it at the zip's top).
# No blanks around "=": OpenUtau takes the key as it stands and loads no plugin at all otherwise.

find_program(TOVALUNE_ICONV iconv REQUIRED)

# Writes the UTF-8 lines to out in Shift-JIS (code page 932), each followed by CR LF.
function(tovalune_write_sjis out)
    set(text "")
    foreach(line IN LISTS ARGN)
        string(APPEND text "${line}\r\n")
    endforeach()
    file(WRITE ${out}.utf8 "${text}")
    execute_process(COMMAND ${TOVALUNE_ICONV} -f UTF-8 -t CP932
        INPUT_FILE ${out}.utf8 OUTPUT_FILE ${out} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "iconv could not write ${out} in Shift-JIS")
    endif()
endfunction()

set(TOVALUNE_PLUGIN_NAME "録音リストのノートを挿入（Tovalune）")
set(plugin_folder ${CMAKE_CURRENT_BINARY_DIR}/plugin)
set(plugin_sources ${PROJECT_SOURCE_DIR}/data/plugin_files.cmake)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${plugin_sources})

if(WIN32)
    tovalune_write_sjis(${plugin_folder}/plugin.txt
        "name=${TOVALUNE_PLUGIN_NAME}" "execute=tovalune-plugin.exe")
    # The folder the zip unpacks into, as scripts/dist-windows.sh names the zip.
    set(zip_folder tovalune-${PROJECT_VERSION}-windows-x86_64)
    tovalune_write_sjis(${CMAKE_CURRENT_BINARY_DIR}/install.txt
        "type=editplugin" "folder=tovalune" "contentsdir=${zip_folder}"
        "description=録音リストの音をすべてノートにして、選んだノートのあとに挿入します")
    install(FILES ${plugin_folder}/plugin.txt DESTINATION .)
else()
    # A folder to link into OpenUtau's plugin folder: plugin.txt and, beside it, a relative link
    # to the installed program, so that the folder works wherever the package is installed.
    tovalune_write_sjis(${plugin_folder}/plugin.txt
        "name=${TOVALUNE_PLUGIN_NAME}" "execute=tovalune-plugin")
    set(plugin_dir ${CMAKE_INSTALL_DATADIR}/tovalune/plugin)
    install(FILES ${plugin_folder}/plugin.txt DESTINATION ${plugin_dir})
    file(RELATIVE_PATH program ${CMAKE_INSTALL_FULL_DATADIR}/tovalune/plugin
        ${CMAKE_INSTALL_FULL_BINDIR}/tovalune-plugin)
    install(CODE "file(CREATE_LINK ${program}
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${plugin_dir}/tovalune-plugin\" SYMBOLIC)")
endif()
