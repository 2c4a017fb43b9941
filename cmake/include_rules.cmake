# Every target's include root is the source tree, so that includes read as paths from it
# ("core/text/sjis_string.h"); which folder may include which is kept here instead, at configure
# time, so that no arrow of the layering runs back up.

# Stops the configure when a source under folder (and its subfolders, unless TOP_ONLY) includes,
# in quotes, a header from a folder whose path does not start with one of the ALLOWED prefixes
# ("core/text/" ...) or starts with one of the DENIED ones (a part's private folder).
# In angle brackets:
# - Qt is refused unless QT is given;
# - with STANDARD_ONLY, only the C++ standard library's headers (<string>, <cstdint>: no dot, no
#   folder) and those matching one of the SYSTEM patterns (<emmintrin.h> ...) are taken, so that
#   no operating system's header gets in.
function(tovalune_allow_includes folder)
    cmake_parse_arguments(PARSE_ARGV 1 rule "TOP_ONLY;QT;STANDARD_ONLY" "" "ALLOWED;DENIED;SYSTEM")
    list(JOIN rule_ALLOWED "|" allowed)
    list(JOIN rule_DENIED "|" denied)
    list(JOIN rule_SYSTEM "|" system)
    # A new source then runs the rules again; a script (the rules' own check) has no configure.
    set(depends CONFIGURE_DEPENDS)
    if(CMAKE_SCRIPT_MODE_FILE)
        set(depends "")
    endif()
    if(rule_TOP_ONLY)
        file(GLOB sources ${depends} ${folder}/*.h ${folder}/*.cpp)
    else()
        file(GLOB_RECURSE sources ${depends} ${folder}/*.h ${folder}/*.cpp)
    endif()
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(include IN LISTS includes)
            if(include MATCHES "[\"]([^\"]+)[\"]")
                set(header ${CMAKE_MATCH_1})
                if(NOT header MATCHES "^(${allowed})" OR (denied AND header MATCHES "^(${denied})"))
                    message(FATAL_ERROR "${source} includes ${header}, which its folder may not")
                endif()
            elseif(include MATCHES "<([^>]+)>")
                set(header ${CMAKE_MATCH_1})
                if(header MATCHES "^Q")
                    if(NOT rule_QT)
                        message(FATAL_ERROR "${source} includes Qt: <${header}>")
                    endif()
                elseif(rule_STANDARD_ONLY AND NOT header MATCHES "^[a-z_]+$"
                   AND NOT (system AND header MATCHES "^(${system})$"))
                    message(FATAL_ERROR
                        "${source} includes the system header <${header}>, which its folder may not")
                endif()
            endif()
        endforeach()
    endforeach()
endfunction()

# The rules of every folder of the source tree at root, whatever parts the build makes.
function(tovalune_check_include_rules root)
    # The core: text at the bottom; files and reclist stand on text, and neither on the other.
    # text and reclist, the system's own rules, take no operating system's header.
    tovalune_allow_includes(${root}/core/text ALLOWED core/text/ STANDARD_ONLY)
    tovalune_allow_includes(${root}/core/files ALLOWED core/text/ core/files/)
    tovalune_allow_includes(${root}/core/reclist ALLOWED core/text/ core/reclist/
        STANDARD_ONLY SYSTEM emmintrin.h tmmintrin.h)
    tovalune_allow_includes(${root}/ust ALLOWED core/text/ core/files/ core/reclist/ ust/)
    # The command line stands on the core and the UST builder, but not on the core's own seams.
    tovalune_allow_includes(${root}/cli
        ALLOWED cli/ core/text/ core/files/ core/reclist/ ust/ tovalune/
        DENIED core/files/platform/)
    # The window: the main form and the entry points on the form layer, the core and the builder
    # (and the command line's wording of its arguments), never on a toolkit or a system's seams.
    tovalune_allow_includes(${root}/ui TOP_ONLY
        ALLOWED ui/ cli/ core/text/ core/files/ core/reclist/ ust/ tovalune/
        DENIED core/files/platform/ cli/platform/ ui/forms/qt/ ui/forms/win32/)
    # The form layer names no toolkit and no system: its headers stand on core/text alone.
    tovalune_allow_includes(${root}/ui/forms TOP_ONLY
        ALLOWED core/text/ ui/forms/ DENIED ui/forms/qt/ ui/forms/win32/ STANDARD_ONLY)
    # Each implementation of it: its toolkit and the layer, and not the other one; of the rest of
    # the core only its file errors, for a name from the system that cannot be a UTF-8 name.
    tovalune_allow_includes(${root}/ui/forms/qt
        ALLOWED core/text/ core/files/file_error.h ui/forms/ DENIED ui/forms/win32/
        QT STANDARD_ONLY)
    tovalune_allow_includes(${root}/ui/forms/win32
        ALLOWED core/text/ core/files/file_error.h ui/forms/ DENIED ui/forms/qt/ STANDARD_ONLY
        SYSTEM windows.h commctrl.h commdlg.h imm.h ole2.h richedit.h shellapi.h)
endfunction()
