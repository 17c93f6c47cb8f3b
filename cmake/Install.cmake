# `cmake --install build --prefix P` puts the game in P/bin, its assets in P/share/sluice, and a
# launcher (desktop entry, icons at the sizes desktops use, AppStream metainfo) under P/share.
include(GNUInstallDirs)

set(SLUICE_APP_ID "net.sluicegame.Sluice" CACHE STRING "Reverse-DNS id of the launcher")
set(SLUICE_HOMEPAGE "https://sluicegame.net" CACHE STRING "The game's home page")
# Where docs/gallery's pictures are published; AppStream wants screenshots on the web.
set(SLUICE_SCREENSHOT_URL "${SLUICE_HOMEPAGE}/screenshots" CACHE STRING
    "Web folder of the metainfo's screenshots (docs/gallery's pictures)")
set(SLUICE_ICON_SIZES 16 24 32 48 64 128 256 512)

install(TARGETS sluice RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SLUICE_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/sluice/assets
        PATTERN "*.md" EXCLUDE PATTERN "*.py" EXCLUDE)

# The icons, drawn by the game's own sprite code at build time.
set(icons)
foreach(size ${SLUICE_ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${SLUICE_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND sluice-icon ${size} ${icon}
    DEPENDS sluice-icon VERBATIM)
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(sluice_icons ALL DEPENDS ${icons})

configure_file(${CMAKE_SOURCE_DIR}/app/desktop/sluice.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${SLUICE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${SLUICE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The launcher runs the game by its full path, so a prefix outside PATH works too; the prefix
# is only known at install time (--prefix), so the entry is written then.
set(desktop_in ${CMAKE_SOURCE_DIR}/app/desktop/sluice.desktop.in)
install(CODE "
  set(SLUICE_APP_ID \"${SLUICE_APP_ID}\")
  set(SLUICE_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/sluice\")
  configure_file(\"${desktop_in}\" \"${CMAKE_BINARY_DIR}/desktop/${SLUICE_APP_ID}.desktop\" @ONLY)
  file(INSTALL \"${CMAKE_BINARY_DIR}/desktop/${SLUICE_APP_ID}.desktop\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")
