# Plays one scenario in a fresh folder, then runs its checker there.
# A first line "# args: ..." adds command-line options for the game (for example "--level 3").
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# A folder NAME.data beside the script holds level files that the scenario finds in its data folder.
get_filename_component(scriptDir ${SCRIPT} DIRECTORY)
if(IS_DIRECTORY ${scriptDir}/${NAME}.data)
  file(COPY ${scriptDir}/${NAME}.data/ DESTINATION ${WORK}/data)
endif()
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(extra "")
if(first MATCHES "^# args: (.*)$")
  separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(COMMAND ${RUBBLE} --headless --seed 1 --prefs ${WORK}/prefs.json --data-dir ${WORK}/data
                        ${extra} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status OUTPUT_FILE ${WORK}/stdout.txt ERROR_FILE ${WORK}/stderr.txt)
file(WRITE ${WORK}/status.txt "${status}")
execute_process(COMMAND ${CHECK} ${NAME} ${WORK} RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  file(READ ${WORK}/stderr.txt err)
  message(FATAL_ERROR "scenario ${NAME} failed its checks (game exit status ${status})\n${err}")
endif()
