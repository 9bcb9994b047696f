# Plays the fuzz target FUZZER over CORPUS. With SECONDS 0 it replays every corpus input once; otherwise it
# fuzzes for SECONDS, keeping new findings in WORK/found (the committed corpus stays as it is). Fails on any
# crash, sanitizer report, broken rule, time-out, leak or memory over the limit; the input that did it is
# kept in WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/found)
set(ENV{ASAN_OPTIONS} "detect_leaks=1:abort_on_error=1")
set(ENV{UBSAN_OPTIONS} "halt_on_error=1:print_stacktrace=1")
# Long enough for a level file of more than 600 lines.
set(limits -timeout=20 -rss_limit_mb=1024 -max_len=40000 -print_final_stats=1 -artifact_prefix=${WORK}/)
if(SECONDS EQUAL 0)
  execute_process(COMMAND ${FUZZER} ${limits} -runs=0 ${CORPUS}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
else()
  execute_process(COMMAND ${FUZZER} ${limits} -max_total_time=${SECONDS} ${WORK}/found ${CORPUS}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the fuzz target ${FUZZER} failed (status ${status})\n${err}")
endif()
string(REGEX MATCH "stat::number_of_executed_units: [0-9]+" runs "${err}")
message(STATUS "${FUZZER}: passed (${runs})")
if(SECONDS EQUAL 0)
  file(REMOVE_RECURSE ${WORK})
endif()
