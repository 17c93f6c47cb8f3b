# The executable plays the hazard test levels to their end, as CI starts it: lava in the truck
# and a drain fail the level and say why; grey water woken by a dug stream is collected and wins.
function(play folder level script expect)
  set(extra)
  if(script)
    set(extra --script ${LEVELS}/${folder}/${script})
  endif()
  file(REMOVE_RECURSE ${WORK}/${folder}-${level})
  execute_process(COMMAND ${SLUICE} --headless --level ${level} --assets ${LEVELS}/${folder}
                          --seconds 14 --data-dir ${WORK}/${folder}-${level} ${extra}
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

play(lava-first 1 "" "\"result\":\"failed\";\"fail_cause\":\"lava\"")
play(drain 1 "" "\"result\":\"failed\";\"fail_cause\":\"drain\"")
play(spill 1 "" "\"result\":\"running\";\"fail_cause\":null")
play(grey-water 1 wake.script "\"result\":\"won\";\"fail_cause\":null")
