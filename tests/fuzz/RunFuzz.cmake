# Plays the fuzz target for SECONDS over CORPUS, with new findings kept in WORK; fails on any crash,
# sanitizer report, time-out or leak.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/found)
set(ENV{ASAN_OPTIONS} "detect_leaks=1:abort_on_error=1")
set(ENV{UBSAN_OPTIONS} "halt_on_error=1:print_stacktrace=1")
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -max_len=4096 -print_final_stats=1
                        -artifact_prefix=${WORK}/ ${WORK}/found ${CORPUS}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the level reader fuzz target failed (status ${status})\n${err}")
endif()
string(REGEX MATCH "stat::number_of_executed_units: [0-9]+" runs "${err}")
message(STATUS "level reader fuzzing passed: ${runs}")
