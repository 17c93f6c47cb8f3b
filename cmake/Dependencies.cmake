# Every library comes from Debian's packages (see packages.txt); the browser build's are built
# from Debian's source packages into one prefix by tools/web/libs.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d 2.4.1 CONFIG REQUIRED)
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
find_package(Bullet REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
if(SLUICE_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(SLUICE_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()

# Debian's font packages (fonts-lato, fonts-dosis, fonts-dejavu-core) install here.
set(SLUICE_FONTS_DIR "/usr/share/fonts")

# Bullet's CMake module gives variables, not a target.
if(NOT TARGET Sluice::Bullet)
  add_library(Sluice::Bullet INTERFACE IMPORTED)
  target_include_directories(Sluice::Bullet INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(Sluice::Bullet INTERFACE ${BULLET_LIBRARIES})
endif()
