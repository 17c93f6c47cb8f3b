# The committed scenes are exactly what the content scripts write: a hand edit of the JSON, or a
# script changed without rerunning it, fails here. (Levels are written by hand; the game scene's
# tables come from them.) The scripts write into a scratch
# folder, never over the game's own assets.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(script make_start_scene make_game_scene make_editor_scene make_editor_pieces)
  execute_process(COMMAND ${PYTHON} ${SOURCE}/tools/content/${script}.py --out ${WORK}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}.py failed (${rc}):\n${err}")
  endif()
endforeach()

file(GLOB_RECURSE written RELATIVE ${WORK} ${WORK}/*)
file(GLOB committed RELATIVE ${SOURCE}/assets ${SOURCE}/assets/Scenes/*.json
     ${SOURCE}/assets/Editor/*.json)
list(SORT written)
list(SORT committed)
if(NOT written STREQUAL committed)
  message(FATAL_ERROR "the scripts write ${written}\nbut assets holds ${committed}")
endif()
foreach(file IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${file}
                          ${SOURCE}/assets/${file} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "assets/${file} is not what the scripts write: edit the script in "
                        "tools/content and rerun it instead of editing the JSON")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
