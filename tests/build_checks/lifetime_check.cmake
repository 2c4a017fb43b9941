# Compiles each case of lifetime_cases.cpp with clang, warnings as errors, and fails unless the
# accepted ones compile and the refused ones stop on a dangling temporary.
# Called by ctest with CLANGXX, SOURCE_DIR (the project's) and CASES (the source file) set.
cmake_minimum_required(VERSION 3.25)
set(accepted ACCEPTED_TEMPORARY_OPTIONS)
set(refused REFUSED_TEMPORARY_TEMPLATE REFUSED_TEMPORARY_TABLE)
foreach(case IN LISTS accepted refused)
    execute_process(
        COMMAND ${CLANGXX} -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I ${SOURCE_DIR}
            -DCASE_${case}=1 ${CASES}
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(case IN_LIST accepted AND NOT status EQUAL 0)
        message(FATAL_ERROR "${case} should compile:\n${output}")
    endif()
    if(case IN_LIST refused AND (status EQUAL 0 OR NOT output MATCHES "-Wdangling"))
        message(FATAL_ERROR "${case} should stop on a dangling temporary:\n${output}")
    endif()
endforeach()
