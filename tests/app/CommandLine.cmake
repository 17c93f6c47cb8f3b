# --help and --version print to standard output and succeed; a wrong option names itself on
# standard error, points at --help and fails, as GNU programs do.
execute_process(COMMAND ${SLUICE} --version RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^sluice ${VERSION}\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "--version (${rc}): '${out}' '${err}'")
endif()
execute_process(COMMAND ${SLUICE} --help RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Usage: sluice \\[OPTION\\]\\.\\.\\.\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "--help (${rc}): '${out}' '${err}'")
endif()
execute_process(COMMAND ${SLUICE} --frobnicate RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT out STREQUAL ""
   OR NOT err STREQUAL "sluice: unrecognized option '--frobnicate'\nTry 'sluice --help' for more information.\n")
  message(FATAL_ERROR "a wrong option (${rc}): '${out}' '${err}'")
endif()
