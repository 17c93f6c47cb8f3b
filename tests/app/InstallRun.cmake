# Installs the build into a fresh prefix outside the source tree, checks the launcher with the
# desktop's own validators, and plays level 1 with the installed game from another folder: it
# must win, read its assets from the prefix, and keep its progress under $XDG_DATA_HOME/sluice.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

set(share ${prefix}/share)
set(desktop ${share}/applications/${APP_ID}.desktop)
set(metainfo ${share}/metainfo/${APP_ID}.metainfo.xml)
foreach(file ${prefix}/bin/sluice ${desktop} ${metainfo} ${share}/sluice/assets/Scenes)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
foreach(size 16 24 32 48 64 128 256 512)
  set(icon ${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "no ${size}x${size} icon")
  endif()
  # A PNG's width and height sit at bytes 16 to 23, big-endian.
  file(READ ${icon} header LIMIT 24 HEX)
  string(SUBSTRING ${header} 32 16 dims)
  math(EXPR want "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" want ${want})
  string(LENGTH ${want} n)
  math(EXPR pad "8 - ${n}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT dims STREQUAL "${zeros}${want}${zeros}${want}")
    message(FATAL_ERROR "the ${size}x${size} icon is ${dims} (hex width, height)")
  endif()
endforeach()
file(STRINGS ${desktop} exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=${prefix}/bin/sluice")
  message(FATAL_ERROR "the launcher runs '${exec}', not the installed game")
endif()

execute_process(COMMAND desktop-file-validate ${desktop}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate (${rc}):\n${out}${err}")
endif()
execute_process(COMMAND appstreamcli validate --no-net ${metainfo}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate (${rc}):\n${out}${err}")
endif()

# Played from an unrelated folder, with progress where a desktop keeps it.
file(MAKE_DIRECTORY ${WORK}/elsewhere ${WORK}/xdg)
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/xdg
                        ${prefix}/bin/sluice --headless --level 1 --autoplay
                WORKING_DIRECTORY ${WORK}/elsewhere
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"result\":\"won\"")
  message(FATAL_ERROR "the installed game did not win level 1 (${rc}):\n${out}${err}")
endif()
file(GLOB saved ${WORK}/xdg/sluice/*)
if(NOT saved)
  message(FATAL_ERROR "no progress under XDG_DATA_HOME/sluice")
endif()

# Without its installed levels the installed game has no level 1: it reads the prefix's.
file(RENAME ${share}/sluice/assets/Levels ${share}/sluice/assets/Levels.away)
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/xdg
                        ${prefix}/bin/sluice --headless --level 1 --seconds 1
                WORKING_DIRECTORY ${WORK}/elsewhere
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${out}${err}" MATCHES "Failed to load prefab: Level \\(1\\)")
  message(FATAL_ERROR "the installed game found levels outside its prefix:\n${out}${err}")
endif()
file(REMOVE_RECURSE ${WORK})
