# tovalune_window_resources(target): the window program's resources for the Windows executable
# target: the icon made from data/tovalune.svg when building (rendered by tovalune_render_icon,
# then put together by icotool of icoutils), the manifest of cmake/windows/tovalune.manifest and
# the version.
# tovalune_window_manifest(target): the manifest alone, for a test program that makes the window,
# so that it runs with the controls, DPI awareness and code page the program ships with.

set(TOVALUNE_WINDOW_MANIFEST ${PROJECT_SOURCE_DIR}/cmake/windows/tovalune.manifest)
set(TOVALUNE_ICON_SIZES 16 20 24 32 40 48 64 256)

# tovalune_window_icon(out): the icon file's path in out, and the target tovalune_icon that makes
# it, once for every program that carries the icon.
function(tovalune_window_icon out)
    set(folder ${PROJECT_BINARY_DIR}/icon)
    set(ico ${folder}/tovalune.ico)
    set(${out} ${ico} PARENT_SCOPE)
    if(TARGET tovalune_icon)
        return()
    endif()
    find_program(TOVALUNE_ICOTOOL icotool REQUIRED)
    set(pngs)
    foreach(size IN LISTS TOVALUNE_ICON_SIZES)
        tovalune_render_icon(${folder}/tovalune-${size}.png ${size})
        list(APPEND pngs ${folder}/tovalune-${size}.png)
    endforeach()
    # The largest as PNG inside the icon, as Windows keeps its own 256-pixel icons.
    set(all ${pngs})
    list(POP_BACK pngs largest)
    add_custom_command(OUTPUT ${ico}
        COMMAND ${TOVALUNE_ICOTOOL} -c -o ${ico} ${pngs} -r ${largest}
        DEPENDS ${all}
        COMMENT "Making the program's icon from tovalune.svg"
        VERBATIM)
    add_custom_target(tovalune_icon DEPENDS ${ico})
endfunction()

# tovalune_icon_resource(target resource): target's resource script, which names the icon, built
# after the icon.
function(tovalune_icon_resource target resource)
    tovalune_window_icon(TOVALUNE_ICON)
    set_property(SOURCE ${resource} APPEND PROPERTY OBJECT_DEPENDS ${TOVALUNE_ICON})
    add_dependencies(${target} tovalune_icon)
endfunction()

function(tovalune_window_resources target)
    tovalune_window_icon(TOVALUNE_ICON)
    set(resource ${PROJECT_BINARY_DIR}/tovalune.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/tovalune.rc.in ${resource} @ONLY)
    set_source_files_properties(${resource} PROPERTIES OBJECT_DEPENDS ${TOVALUNE_WINDOW_MANIFEST})
    target_sources(${target} PRIVATE ${resource})
    tovalune_icon_resource(${target} ${resource})
endfunction()

function(tovalune_window_manifest target)
    set(resource ${PROJECT_BINARY_DIR}/window_manifest.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/window_manifest.rc.in ${resource} @ONLY)
    set_source_files_properties(${resource} PROPERTIES OBJECT_DEPENDS ${TOVALUNE_WINDOW_MANIFEST})
    target_sources(${target} PRIVATE ${resource})
endfunction()
