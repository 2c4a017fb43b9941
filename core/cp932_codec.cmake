# The code-page-932 codec. Its tables come from glibc iconv "CP932" through a generator that runs
# at build time, so no table is typed by hand.

add_executable(cp932_table_generator ${CMAKE_CURRENT_LIST_DIR}/cp932_table_generator.cpp)
target_compile_options(cp932_table_generator PRIVATE ${TOVALUNE_STRICT_WARNINGS})
set_target_properties(cp932_table_generator PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # A sanitizer or fuzzer build passes its flags in CMAKE_CXX_FLAGS; the generator only has to
    # run, and -fsanitize=fuzzer would give it libFuzzer's main.
    target_compile_options(cp932_table_generator PRIVATE -fno-sanitize=all)
    target_link_options(cp932_table_generator PRIVATE -fno-sanitize=all)
endif()

set(TOVALUNE_CP932_TABLES ${CMAKE_CURRENT_BINARY_DIR}/cp932_tables.cpp)
add_custom_command(
    OUTPUT ${TOVALUNE_CP932_TABLES}
    COMMAND cp932_table_generator ${TOVALUNE_CP932_TABLES}
    DEPENDS cp932_table_generator
    COMMENT "Generating the code-page-932 tables from glibc iconv"
    VERBATIM)
# The library lives in the parent directory, and a custom command's rule reaches only targets of
# its own directory, so a target here runs it first.
add_custom_target(cp932_tables DEPENDS ${TOVALUNE_CP932_TABLES})
add_dependencies(tovalune_core cp932_tables)

target_sources(tovalune_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/cp932_codec.cpp
    ${TOVALUNE_CP932_TABLES})
