# Pinning a level's world hash rewrites its file's "hash" line and nothing else: a level whose
# hash is wrong comes back byte for byte as shipped, and one without a hash gets it after "camera".
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/Levels)
set(shipped "${SOURCE}/assets/Levels/Level (1).json")
file(READ "${shipped}" text)
file(COPY "${SOURCE}/assets/Levels/Level (1).solution" DESTINATION ${WORK}/Levels)

function(pin expect)
  execute_process(COMMAND ${PYTHON} ${SOURCE}/tools/content/make_levels.py --pin ${SLUICE}
                          --levels ${WORK}/Levels --assets ${WORK} --only 1
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "make_levels.py --pin failed (${rc}):\n${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/Levels/Level (1).json"
                          "${shipped}" RESULT_VARIABLE differs)
  if(differs)
    file(READ "${WORK}/Levels/Level (1).json" got)
    message(FATAL_ERROR "${expect}, but the pinned file reads:\n${got}")
  endif()
endfunction()

string(REGEX REPLACE "\"hash\": \"[0-9a-f]+\"" "\"hash\": \"0000\"" wrong "${text}")
file(WRITE "${WORK}/Levels/Level (1).json" "${wrong}")
pin("a wrong hash should be replaced in its place")

string(REGEX REPLACE " \"hash\": \"[0-9a-f]+\",\n" "" none "${text}")
file(WRITE "${WORK}/Levels/Level (1).json" "${none}")
pin("a missing hash should be written after \"camera\"")
file(REMOVE_RECURSE ${WORK})
