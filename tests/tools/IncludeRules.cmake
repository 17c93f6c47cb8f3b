# Who includes whom (tools/include-rules): the source tree keeps the rules, and the check catches
# each kind of include that breaks one, in a scratch tree of one file each.
execute_process(COMMAND ${PYTHON} ${SOURCE}/tools/include-rules ${SOURCE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "includes against the rules (docs/CONVENTIONS.md):\n${out}${err}")
endif()

# file|the include|what the check says
set(cases
  "platform/engine/Bad.cpp|game/core/Manager.h|platform/ never includes game/ or app/"
  "platform/ui/Bad.cpp|app/AppOptions.h|platform/ never includes game/ or app/"
  "platform/store/Bad.cpp|platform/engine/Engine.h|includes only pieces below it"
  "game/core/Bad.cpp|app/AppOptions.h|game/ never includes app/"
  "game/dig/Bad.cpp|game/GameComponents.h|never includes game/'s own files"
  "game/camera/Bad.cpp|game/dig/RuntimeCircleClipper.h|does not call into game/dig"
  "game/audio/Bad.h|audio/AudioSource.h|names its layer from the source root")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 target)
  list(GET parts 2 says)
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/${file} "#include <vector>\n\n#include \"${target}\"\n")
  execute_process(COMMAND ${PYTHON} ${SOURCE}/tools/include-rules ${WORK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}" "${file}:3: includes ${target}: " at)
  string(FIND "${out}" "${says}" said)
  if(rc EQUAL 0 OR at EQUAL -1 OR said EQUAL -1)
    message(FATAL_ERROR "${file} including ${target} must fail with '${says}':\n${out}${err}")
  endif()
endforeach()

# What the rules allow: down the layers, and a subsystem into the hubs it calls.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/game/dig/Good.cpp
     "#include \"game/core/Manager.h\"\n#include \"platform/terrain/SandTerrain.h\"\n")
file(WRITE ${WORK}/game/Top.cpp "#include \"game/dig/Good.h\"\n")
file(WRITE ${WORK}/platform/render/Good.cpp "#include \"platform/audio/AudioSource.h\"\n")
file(WRITE ${WORK}/app/Good.cpp "#include \"game/Top.h\"\n#include \"platform/base/Log.h\"\n")
execute_process(COMMAND ${PYTHON} ${SOURCE}/tools/include-rules ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "includes the rules allow were refused:\n${out}${err}")
endif()
file(REMOVE_RECURSE ${WORK})
