# Plays the tall level headless with its winning strokes: the run must end won with one star.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${SLUICE} --headless --level 7 --assets ${LEVELS}
                        --script ${LEVELS}/win.script --seconds 30 --data-dir ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run failed (${rc}): ${err}")
endif()
if(NOT out MATCHES "\"level\":6," OR NOT out MATCHES "\"result\":\"won\",\"rating\":1,"
   OR NOT out MATCHES "\"panel\":\"completed\"")
  message(FATAL_ERROR "the tall level was not won with one star: ${out}")
endif()
