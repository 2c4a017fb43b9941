# Every target's include root is the source tree, so that includes read as paths from it
# ("core/text/sjis_string.h"); which folder may include which is kept here instead, at configure
# time, so that no arrow of the layering runs back up.

# Stops the configure when a source under folder includes, in quotes, a header from a folder whose
# path does not start with one of the ALLOWED prefixes ("core/text/" ...) or starts with one of the
# DENIED ones (a part's private folder), or includes Qt.
function(tovalune_allow_includes folder)
    cmake_parse_arguments(PARSE_ARGV 1 rule "" "" "ALLOWED;DENIED")
    list(JOIN rule_ALLOWED "|" allowed)
    list(JOIN rule_DENIED "|" denied)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(include IN LISTS includes)
            if(include MATCHES "[\"]([^\"]+)[\"]")
                set(header ${CMAKE_MATCH_1})
                if(NOT header MATCHES "^(${allowed})" OR (denied AND header MATCHES "^(${denied})"))
                    message(FATAL_ERROR "${source} includes ${header}, which its folder may not")
                endif()
            elseif(include MATCHES "<Q")
                message(FATAL_ERROR "${source} includes Qt: ${include}")
            endif()
        endforeach()
    endforeach()
endfunction()
