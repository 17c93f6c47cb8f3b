# The executable plays the hazard test levels to their end, as CI starts it: lava in the truck
# and a drain fail the level and say why; grey water woken by a dug stream is collected and wins.
include(${CMAKE_CURRENT_LIST_DIR}/../../support/PlayHeadless.cmake)

function(play folder level script expect)
  set(extra)
  if(script)
    set(extra --script ${LEVELS}/${folder}/${script})
  endif()
  play_headless(${folder} ${level} 14 "${expect}" ${extra})
endfunction()

play(lava-first 1 "" "\"result\":\"failed\";\"fail_cause\":\"lava\"")
play(drain 1 "" "\"result\":\"failed\";\"fail_cause\":\"drain\"")
play(spill 1 "" "\"result\":\"running\";\"fail_cause\":null")
play(grey-water 1 wake.script "\"result\":\"won\";\"fail_cause\":null")
