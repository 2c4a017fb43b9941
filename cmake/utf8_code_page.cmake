# tovalune_utf8_code_page(target): on Windows, gives the executable target the manifest with the
# UTF-8 code page, so that it takes narrow file names and arguments as UTF-8 like the Linux build.
# The command line and every test program get it, so that the tests run the code as it ships.

function(tovalune_utf8_code_page target)
    if(NOT WIN32)
        return()
    endif()
    set(TOVALUNE_UTF8_MANIFEST ${PROJECT_SOURCE_DIR}/cmake/windows/utf8_code_page.manifest)
    set(resource ${PROJECT_BINARY_DIR}/utf8_code_page.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/utf8_code_page.rc.in ${resource} @ONLY)
    target_sources(${target} PRIVATE ${resource})
endfunction()
