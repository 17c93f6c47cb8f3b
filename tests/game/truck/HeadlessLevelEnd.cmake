# The executable plays the two test levels to their end: through the star it is won with one star,
# past it the level fails.
function(play folder expect)
  file(REMOVE_RECURSE ${WORK}/${folder})
  execute_process(COMMAND ${SLUICE} --headless --level 1 --assets ${LEVELS}/${folder} --seconds 25
                          --data-dir ${WORK}/${folder}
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

play(through-star "\"result\":\"won\";\"rating\":1;\"panel\":\"completed\"")
play(past-star "\"result\":\"failed\";\"panel\":\"failed\"")
