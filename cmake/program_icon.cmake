# The program's icon, drawn once in data/tovalune.svg and rendered to PNG where a size is needed:
# for the icon theme (data/) and built into the window program (ui/).
set(TOVALUNE_ICON_SVG ${PROJECT_SOURCE_DIR}/data/tovalune.svg)

# tovalune_render_icon(PNG SIZE): a rule that makes PNG, SIZE pixels square, from the drawing.
function(tovalune_render_icon png size)
    # Looked for here: a build without the window needs no renderer. Every icon is the window's.
    find_program(RSVG_CONVERT rsvg-convert)
    if(NOT EXISTS "${RSVG_CONVERT}")  # not found, or found once and removed since
        message(FATAL_ERROR "rsvg-convert (Debian: librsvg2-bin) renders the window's icons and "
            "is not installed: install it, or configure with -DTOVALUNE_BUILD_UI=OFF to build "
            "the command line alone")
    endif()
    get_filename_component(folder ${png} DIRECTORY)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png}
                ${TOVALUNE_ICON_SVG}
        DEPENDS ${TOVALUNE_ICON_SVG}
        VERBATIM)
endfunction()
