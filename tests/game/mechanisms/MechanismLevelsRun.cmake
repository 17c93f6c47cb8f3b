# Plays the mechanism test levels headless from the command line: each must end won.
foreach(folder bomb glass wheel ball gear)
  set(script_args "")
  if(EXISTS ${LEVELS}/${folder}/win.script)
    set(script_args --script ${LEVELS}/${folder}/win.script)
  endif()
  file(REMOVE_RECURSE ${WORK}/${folder})
  execute_process(COMMAND ${SLUICE} --headless --level 1 --assets ${LEVELS}/${folder} ${script_args}
                          --seconds 16 --data-dir ${WORK}/${folder}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${folder}: headless run failed (${rc}): ${err}")
  endif()
  if(NOT out MATCHES "\"result\":\"won\",\"rating\":1," OR NOT out MATCHES "\"panel\":\"completed\"")
    message(FATAL_ERROR "the ${folder} level was not won: ${out}")
  endif()
endforeach()
