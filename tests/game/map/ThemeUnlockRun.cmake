# The executable from a store where level 10 has just been won for the first time: a scripted Next
# opens the map and the second theme, and level 11's entry starts level 11. With too few stars
# the theme stays shut: the entry takes the press but opens nothing (it says what it needs).
set(first_theme --set gameStart=1 --set totalLevelCount=9)
foreach(i RANGE 0 8)
  list(APPEND first_theme --set status_level${i}=1)
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/unlock.script "16 press Next\n21.5 press MapLevel11\n")
foreach(case "2;10;home" "1;9;map")
  list(GET case 0 rating)
  list(GET case 1 level)
  list(GET case 2 panel)
  set(ratings)
  foreach(i RANGE 0 8)
    list(APPEND ratings --set rating_level_${i}=${rating})
  endforeach()
  execute_process(COMMAND ${SLUICE} --headless --assets ${LEVELS} --level 10 ${first_theme}
                          ${ratings} --script ${WORK}/unlock.script --seconds 23
                          --data-dir ${WORK}/stars-${rating}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "\"level\":${level},.*\"panel\":\"${panel}\"")
    message(FATAL_ERROR "ratings of ${rating}: expected level index ${level} on ${panel}: ${out}\n${err}")
  endif()
  if(err MATCHES "no visible, active button")
    message(FATAL_ERROR "a scripted press found nothing: ${err}")
  endif()
endforeach()
