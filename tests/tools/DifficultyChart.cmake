# The committed difficulty chart is the one the tool draws from the committed levels, and the
# tool draws a chart whatever levels there are: one from the middle of a theme, or none yet.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/one ${WORK}/none)

function(draw levels out)
  execute_process(COMMAND ${PYTHON} ${SOURCE}/tools/content/difficulty_chart.py
                          --levels ${levels} --out ${out}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "difficulty_chart.py --levels ${levels} failed (${rc}):\n${err}")
  endif()
  file(READ ${out} head LIMIT 8 HEX)
  if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${out} is not a PNG")
  endif()
endfunction()

draw(${SOURCE}/assets/Levels ${WORK}/chart.png)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/chart.png
                        ${SOURCE}/docs/difficulty.png RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "docs/difficulty.png is not what the solutions give: rerun "
                      "python3 tools/content/difficulty_chart.py")
endif()

# A bent stroke, and a point the tool names and leaves out.
file(WRITE "${WORK}/one/Level (35).json"
     "{\"level\": 35, \"sand\": [], \"items\": [], \"solution\": [{\"at\": 1.5, \"path\": "
     "[[1.8, 5.5], [3.7, 5.5], [\"3.7\", 6.5], [3.7, 7.4]]}]}\n")
draw(${WORK}/one ${WORK}/one.png)
draw(${WORK}/none ${WORK}/none.png)
file(REMOVE_RECURSE ${WORK})
