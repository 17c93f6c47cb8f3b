# The editor end to end through the executable: a script builds a level with the editor's own
# buttons and the finger, tries it, wins it and saves it; the saved file is proven, and plays and
# wins by its recorded solution. A file that is no level opens nothing and stays as it was.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${SLUICE} --headless --edit ${WORK}/made.json --strokes ${STROKES}
                        --seconds 50 --data-dir ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err MATCHES "The level is proven: won with 1 stars"
   OR NOT err MATCHES "Saved the level to '[^']*made.json', proven")
  message(FATAL_ERROR "the scripted build did not prove and save its level (${rc}):\n${err}")
endif()
if(err MATCHES "no visible, active button")
  message(FATAL_ERROR "the script pressed a button that was not there:\n${err}")
endif()
file(READ ${WORK}/made.json made)
foreach(part "\"rating\": 1" "\"solution\": \\[" "\"required\": 30" "\"star\": \\[-1.5, -1.5\\]"
        "\"count\": 60" "\"id\": \"lava\"")
  if(NOT made MATCHES "${part}")
    message(FATAL_ERROR "the saved level lacks ${part}:\n${made}")
  endif()
endforeach()

execute_process(COMMAND ${SLUICE} --headless --play ${WORK}/made.json --autoplay
                        --data-dir ${WORK}/replay
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT out MATCHES "\"result\":\"won\",\"rating\":1,")
  message(FATAL_ERROR "the saved level does not win by its recorded solution:\n${out}\n${err}")
endif()

file(WRITE ${WORK}/broken.json "{\"level\": 1, \"sand\": [], \"items\": []}\n")
execute_process(COMMAND ${SLUICE} --headless --edit ${WORK}/broken.json --seconds 1
                        --data-dir ${WORK}/broken
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${WORK}/broken.json after)
if(rc EQUAL 0 OR NOT err MATCHES "The editor can't open [^ ]*broken.json: line 1"
   OR NOT after STREQUAL "{\"level\": 1, \"sand\": [], \"items\": []}\n")
  message(FATAL_ERROR "a file that is no level must open nothing and stay (${rc}):\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
