# The executable from a store where levels 1 to 99 are done, on level 100: it is won, Next opens
# the map, the map's back button returns to the finished level, Next opens the map again and
# level 100's entry plays it again; then the same with the game's own level 100. Every
# scripted press must find its button.
set(keys --set gameStart=1 --set theme=9 --set totalLevelCount=99 --set starCount=297)
foreach(i RANGE 0 98)
  list(APPEND keys --set status_level${i}=1 --set rating_level_${i}=3)
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/end.script "14 press Next\n17 press MapBack\n18 press Next\n21 press MapLevel100\n")
foreach(case "20;map;won" "22;home;running")
  list(GET case 0 seconds)
  list(GET case 1 panel)
  list(GET case 2 result)
  execute_process(COMMAND ${SLUICE} --headless --assets ${LEVELS} --level 100 ${keys}
                          --script ${WORK}/end.script --seconds ${seconds}
                          --data-dir ${WORK}/run-${seconds}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "\"level\":99,.*\"result\":\"${result}\".*\"panel\":\"${panel}\"")
    message(FATAL_ERROR "after ${seconds} s: expected level index 99, ${result}, on ${panel}: ${out}\n${err}")
  endif()
  if(err MATCHES "no visible, active button")
    message(FATAL_ERROR "a scripted press found nothing: ${err}")
  endif()
endforeach()

# The game's own last level, won by its solution: Next shows the map, whose foot says it is done.
file(READ "${SHIPPED}/Level (100).solution" solution)
file(WRITE ${WORK}/finale.script "${solution}41 press Next\n")
execute_process(COMMAND ${SLUICE} --headless --level 100 ${keys} --script ${WORK}/finale.script
                        --seconds 44 --data-dir ${WORK}/finale
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"level\":99,.*\"result\":\"won\",\"rating\":3,.*\"panel\":\"map\"")
  message(FATAL_ERROR "level 100 won and Next pressed: expected the map: ${out}\n${err}")
endif()
if(err MATCHES "no visible, active button")
  message(FATAL_ERROR "a scripted press found nothing: ${err}")
endif()
