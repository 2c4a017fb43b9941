# Runs the include rules the configure runs (cmake/include_rules.cmake) over a copy of the
# project's sources: the copy as it is must pass, and each planted include must stop it, naming
# the file. Called by ctest with SOURCE_DIR (the project's) and SCRATCH (a folder of its own) set.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${SCRATCH})
foreach(part core ust cli ui)
    file(COPY ${SOURCE_DIR}/${part} DESTINATION ${SCRATCH}
        FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp")
endforeach()
# The rules run in a cmake of their own, since a refusal ends the process that runs it.
file(WRITE ${SCRATCH}/run_rules.cmake
    "include(${SOURCE_DIR}/cmake/include_rules.cmake)\ntovalune_check_include_rules(${SCRATCH})\n")

function(run_rules result output)
    execute_process(COMMAND ${CMAKE_COMMAND} -P ${SCRATCH}/run_rules.cmake
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(${result} ${status} PARENT_SCOPE)
    set(${output} "${out}" PARENT_SCOPE)
endfunction()

run_rules(status output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The sources as they are should pass the rules:\n${output}")
endif()

# Each case: a file of the tree and the include planted in it; every one breaks one rule.
set(cases
    "ui/forms/edit.h|#include \"core/files/file_error.h\""       # the layer: core/text only
    "ui/forms/edit.h|#include <windows.h>"                       # the layer: no system
    "ui/forms/control.cpp|#include <QWidget>"                    # the layer: no toolkit
    "ui/forms/edit.h|#include \"ui/forms/qt/native.h\""          # the layer: no implementation
    "ui/forms/qt/edit.cpp|#include \"ust/ust_options.h\""        # Qt forms: toolkit and layer
    "ui/forms/qt/edit.cpp|#include <windows.h>"                  # Qt forms: not Win32
    "ui/forms/qt/edit.cpp|#include \"ui/forms/win32/native.h\""  # nor its forms
    "ui/forms/win32/edit.cpp|#include <QWidget>"                 # Win32 forms: not Qt
    "ui/forms/win32/edit.cpp|#include \"ui/forms/qt/native.h\""  # nor its forms
    "ui/forms/win32/edit.cpp|#include \"core/files/safe_file_writer.h\""
    "ui/main_form.cpp|#include \"core/files/platform/system_error.h\""  # ui: never the seams
    "ui/main_form.cpp|#include \"ui/forms/qt/native.h\""         # nor a toolkit's forms
    "ui/main_form.cpp|#include \"cli/platform/console_window.h\""
    "ui/main_form.cpp|#include <QWidget>"
    "core/text/line_list.cpp|#include <windows.h>"               # text: no system header
    "core/text/line_list.h|#include <unistd.h>"
    "core/reclist/mora_split.cpp|#include <sys/stat.h>"          # reclist: no system header
)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 file)
    list(GET parts 1 include)
    file(READ ${SCRATCH}/${file} original)
    file(WRITE ${SCRATCH}/${file} "${include}\n${original}")
    run_rules(status output)
    file(WRITE ${SCRATCH}/${file} "${original}")
    string(REGEX REPLACE "[ \n]+" " " flat "${output}")  # the message as one line
    if(status EQUAL 0 OR NOT flat MATCHES "${file} includes")
        message(FATAL_ERROR "${include} in ${file} should stop the configure:\n${output}")
    endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
