# Runs the table generator and fails unless its output equals the checked-in table byte for byte.
# Called by ctest with GENERATOR, CHECKED_IN and OUTPUT set.
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cp932_table_generator failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${CHECKED_IN} ${OUTPUT}
    RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${CHECKED_IN} differs from what glibc gives (${OUTPUT}); "
        "regenerate it with the regenerate_cp932_tables target if the change is meant")
endif()
