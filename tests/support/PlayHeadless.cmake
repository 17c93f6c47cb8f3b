# Plays level `level` of the test levels in ${LEVELS}/folder headless for `seconds`, with any
# further arguments given to the game, and fails unless each field of the list `expect` is in
# its summary line. The caller sets SLUICE, LEVELS and WORK.
function(play_headless folder level seconds expect)
  file(REMOVE_RECURSE ${WORK}/${folder}-${level})
  execute_process(COMMAND ${SLUICE} --headless --level ${level} --assets ${LEVELS}/${folder}
                          --seconds ${seconds} --data-dir ${WORK}/${folder}-${level} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${folder}: the run failed (${rc}): ${err}")
  endif()
  foreach(field IN LISTS expect)
    string(FIND "${out}" "${field}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${folder}: expected ${field} in ${out}")
    endif()
  endforeach()
endfunction()
