# The finger's record and replay through the executable: --record writes what --script played,
# and playing the recording gives the very same run; --autoplay finds a level's solution through
# the asset folders, so an --assets folder can replace it.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/drag.script "0.5 down 270 500\n0.55 move 280 520\n0.6 move 290.5 540\n0.7 up\n")

execute_process(COMMAND ${SLUICE} --headless --level 1 --seconds 3 --data-dir ${WORK}/a
                        --script ${WORK}/drag.script --record ${WORK}/drag.recorded
                RESULT_VARIABLE rc OUTPUT_VARIABLE played ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the scripted run failed (${rc}): ${err}")
endif()
file(READ ${WORK}/drag.recorded recorded)
if(NOT recorded MATCHES "0\\.5[0-9]* down 270\\.00 500\\.00\n.*move 290\\.50 540\\.00\n.*up\n")
  message(FATAL_ERROR "the recording is not the script that was played:\n${recorded}")
endif()

execute_process(COMMAND ${SLUICE} --headless --level 1 --seconds 3 --data-dir ${WORK}/b
                        --script ${WORK}/drag.recorded
                RESULT_VARIABLE rc OUTPUT_VARIABLE replayed ERROR_VARIABLE err)
if(NOT played STREQUAL replayed)
  message(FATAL_ERROR "the recording replays differently:\n${played}\n${replayed}")
endif()

# Every shipped level has its solution: past the last one there is none.
execute_process(COMMAND ${SLUICE} --headless --level 101 --autoplay --data-dir ${WORK}/c
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "level 101 has no solution")
  message(FATAL_ERROR "a level without a solution must say so: ${rc} ${err}")
endif()

# A solution that only taps: the level runs idle until it is lost, and the autoplay stops there.
file(MAKE_DIRECTORY ${WORK}/mine/Levels)
file(WRITE "${WORK}/mine/Levels/Level (1).solution" "0.5 down 270 900\n0.6 up\n")
execute_process(COMMAND ${SLUICE} --headless --level 1 --autoplay --assets ${WORK}/mine
                        --data-dir ${WORK}/d
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT out MATCHES "\"result\":\"failed\".*\"panel\":\"failed\",\"fail_cause\":\"idle\",.*\"won_at\":null")
  message(FATAL_ERROR "the solution of --assets was not the one played: ${out} ${err}")
endif()
