# Every C++ file of the tree is as clang-format writes it with the repository's .clang-format.
find_program(CLANG_FORMAT clang-format REQUIRED)
file(GLOB_RECURSE files LIST_DIRECTORIES false
     ${SOURCE}/platform/*.h ${SOURCE}/platform/*.cpp ${SOURCE}/game/*.h ${SOURCE}/game/*.cpp
     ${SOURCE}/app/*.h ${SOURCE}/app/*.cpp ${SOURCE}/tests/*.h ${SOURCE}/tests/*.cpp
     ${SOURCE}/bench/*.h ${SOURCE}/bench/*.cpp)
list(FILTER files EXCLUDE REGEX "/tests/fuzz/corpus/")
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror --style=file ${files}
                WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE rc ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: (error|warning): code should be clang-formatted" lines "${out}")
  list(REMOVE_DUPLICATES lines)
  string(REPLACE ";" "\n" lines "${lines}")
  message(FATAL_ERROR "off clang-format (run clang-format -i on them):\n${lines}")
endif()
