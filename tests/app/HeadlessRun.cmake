# Runs the game headless twice on one data folder: the JSON line comes out, the store keeps values.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${SLUICE} --headless --scene 1 --seconds 3 --data-dir ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run failed (${rc}): ${err}")
endif()
if(NOT out MATCHES "^\\{\"scene\":1,\"level\":0,\"frames\":180,\"game_seconds\":")
  message(FATAL_ERROR "unexpected summary: ${out}")
endif()
execute_process(COMMAND ${SLUICE} --headless --level 4 --seconds 0.5 --data-dir ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
execute_process(COMMAND ${SLUICE} --headless --scene 1 --seconds 0.5 --data-dir ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT out MATCHES "\"level\":3")
  message(FATAL_ERROR "the second run did not read the first run's level: ${out}")
endif()
file(WRITE ${WORK}/bad.script "0.5 down 10 10\n0.6 wiggle\n")
execute_process(COMMAND ${SLUICE} --headless --script ${WORK}/bad.script --data-dir ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "line 2")
  message(FATAL_ERROR "a malformed script must stop the game with its line: ${rc} ${err}")
endif()
# A script presses controls by name; a name that shows no button is reported with its line and the
# game runs on.
file(WRITE ${WORK}/press.script "0.5 press Nowhere\n0.6 press TryAgain\n")
execute_process(COMMAND ${SLUICE} --headless --scene 0 --offline --script ${WORK}/press.script --seconds 2 --data-dir ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"panel\":\"no_internet\"")
  message(FATAL_ERROR "press TryAgain offline should bring the loading screen back: ${rc} ${out} ${err}")
endif()
if(NOT err MATCHES "script line 1: no visible, active button named 'Nowhere'")
  message(FATAL_ERROR "a press on a missing button must name its script line: ${err}")
endif()
# The summary line names the map and the settings panel while they show.
foreach(case "MapButton;map" "Settings;settings")
  list(GET case 0 control)
  list(GET case 1 panel)
  file(WRITE ${WORK}/${control}.script "0.5 down 100 700\n0.6 up\n1 press ${control}\n")
  execute_process(COMMAND ${SLUICE} --headless --level 3 --script ${WORK}/${control}.script
                          --seconds 1.5 --data-dir ${WORK}/${control}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT out MATCHES "\"panel\":\"${panel}\"")
    message(FATAL_ERROR "pressing ${control} did not show the ${panel} panel: ${out} ${err}")
  endif()
endforeach()
