# tools/setup after a configure that failed: the build folder holds a cache but no Makefile, and
# setup must configure again instead of stopping at "No rule to make target 'Makefile'". Runs on
# a tiny project of its own beside a copy of the script, so it takes a second.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/tools)
file(COPY ${SETUP} DESTINATION ${WORK}/tools)
file(WRITE ${WORK}/packages.txt "cmake\n")
file(WRITE ${WORK}/CMakeLists.txt
     "cmake_minimum_required(VERSION 3.16)\nproject(probe NONE)\nmessage(FATAL_ERROR \"broken\")\n")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0 OR NOT EXISTS ${WORK}/build/CMakeCache.txt OR EXISTS ${WORK}/build/Makefile)
  message(FATAL_ERROR "the first configure should have failed and left only a cache")
endif()

file(WRITE ${WORK}/CMakeLists.txt "cmake_minimum_required(VERSION 3.16)\nproject(probe NONE)\n"
     "add_custom_target(probe ALL COMMAND \${CMAKE_COMMAND} -E touch \${CMAKE_BINARY_DIR}/built)\n")
execute_process(COMMAND ${WORK}/tools/setup RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/build/built)
  message(FATAL_ERROR "setup did not recover from the failed configure (${rc}):\n${out}${err}")
endif()
file(REMOVE_RECURSE ${WORK})
