# The executable's start-up road from the loading scene, as a player meets it.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# A press on the sand once the game scene is up starts level 1.
file(WRITE ${WORK}/press.script "4 down 270 700\n4.1 up\n")

function(run name)
  execute_process(COMMAND ${SLUICE} --headless --scene 0 --seconds 6 --data-dir ${WORK}/${name}
                          ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the run failed (${rc}): ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# Consent (its form answers itself with nobody at the screen), the SDK, then the game scene.
run(online --online --script ${WORK}/press.script)
if(NOT out MATCHES "\"scene\":1" OR NOT out MATCHES "\"panel\":\"in-level\"")
  message(FATAL_ERROR "the loading road did not reach play: ${out} ${err}")
endif()
file(READ ${WORK}/online/analytics.jsonl events)
if(NOT events MATCHES "^\\{\"event\":\"level_start\",\"level\":0,\"time\":\"[0-9T:.Z-]+\"\\}\n$")
  message(FATAL_ERROR "the first press should send one level start for level 0: '${events}'")
endif()
if(NOT err MATCHES "Gathering consent\\.[^\n]*\n.*Initializing the ads SDK\\.")
  message(FATAL_ERROR "consent must be gathered before the SDK starts: ${err}")
endif()

# No network: the popup, and nothing else happens.
run(offline --offline)
if(NOT out MATCHES "\"scene\":0" OR NOT out MATCHES "\"panel\":\"no_internet\"")
  message(FATAL_ERROR "offline, the loading screen should show its popup: ${out}")
endif()
if(err MATCHES "Initializing the ads SDK")
  message(FATAL_ERROR "offline, the ads SDK must not start: ${err}")
endif()

# The ads SDK fails to start: the game still opens, without videos.
run(failed --online --ads-fail-init --ads-instant)
if(NOT out MATCHES "\"scene\":1" OR NOT err MATCHES "Ads SDK initialization failed\\.")
  message(FATAL_ERROR "a failed ads start should still open the game: ${out} ${err}")
endif()
if(err MATCHES "Loading rewarded ad")
  message(FATAL_ERROR "no video may be asked for from an SDK that failed to start: ${err}")
endif()

# The analytics SDK can't resolve its dependencies: nothing is written.
run(noanalytics --online --ads-instant --analytics-fail --script ${WORK}/press.script)
if(EXISTS ${WORK}/noanalytics/analytics.jsonl)
  message(FATAL_ERROR "a failed dependency check must send nothing")
endif()
if(NOT err MATCHES "Could not resolve all analytics SDK dependencies: UnavailableMissing")
  message(FATAL_ERROR "the failed check should be logged: ${err}")
endif()

# Skip through its rewarded video: one second after the video closes the next level starts, and
# a later start reads it back.
file(WRITE ${WORK}/skip.script "3 down 270 760\n3.1 up\n3.5 press SkipLevel\n")
run(skip --online --ads-instant --script ${WORK}/skip.script)
if(NOT out MATCHES "\"scene\":1,\"level\":1")
  message(FATAL_ERROR "a watched skip video should move to the next level: ${out} ${err}")
endif()
execute_process(COMMAND ${SLUICE} --headless --scene 1 --seconds 0.5 --data-dir ${WORK}/skip
                OUTPUT_VARIABLE out)
if(NOT out MATCHES "\"level\":1")
  message(FATAL_ERROR "the skipped level was not kept: ${out}")
endif()
# Closed before its reward, the video skips nothing.
run(early --online --ads-instant --ads-close-early --script ${WORK}/skip.script)
if(NOT out MATCHES "\"scene\":1,\"level\":0" OR NOT err MATCHES "closed before its reward")
  message(FATAL_ERROR "a video closed early must grant nothing: ${out} ${err}")
endif()

# A script answers the consent form by its button, as a player would.
file(WRITE ${WORK}/consent.script "1 press AdsConsentNo\n")
run(consent --online --script ${WORK}/consent.script)
file(READ ${WORK}/consent/ads-consent choice)
if(NOT choice MATCHES "^non-personalised" OR NOT out MATCHES "\"scene\":1")
  message(FATAL_ERROR "the consent form's answer should be kept and the game open: '${choice}' ${out}")
endif()
