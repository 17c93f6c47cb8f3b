# The browser build's libraries, all static, from the prefix tools/web/libs made (given as
# CMAKE_PREFIX_PATH by tools/web/build). Static SDL2 satellites export only NAME::NAME-static; the
# game links the names the desktop's packages export.
# Ahead of emscripten's sysroot, whose SDL2 config file is its downloading port.
list(PREPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
# SDL_image reads and writes PNG with its own stb code here, yet its config file asks for libpng.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
find_package(box2d 2.4.1 CONFIG REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)

find_path(POLYCLIPPING_INCLUDE_DIR clipper.hpp PATH_SUFFIXES polyclipping REQUIRED)
find_library(POLYCLIPPING_LIBRARY polyclipping REQUIRED)
add_library(PkgConfig::POLYCLIPPING INTERFACE IMPORTED)
target_include_directories(PkgConfig::POLYCLIPPING INTERFACE ${POLYCLIPPING_INCLUDE_DIR})
target_link_libraries(PkgConfig::POLYCLIPPING INTERFACE ${POLYCLIPPING_LIBRARY})

# Only the three Bullet libraries the game links are in the prefix, so not CMake's FindBullet
# (it asks for soft bodies too).
find_path(BULLET_INCLUDE_DIR btBulletDynamicsCommon.h PATH_SUFFIXES bullet REQUIRED)
add_library(Sluice::Bullet INTERFACE IMPORTED)
target_include_directories(Sluice::Bullet INTERFACE ${BULLET_INCLUDE_DIR})
foreach(lib BulletDynamics BulletCollision LinearMath)
  find_library(BULLET_${lib}_LIBRARY ${lib} REQUIRED)
  target_link_libraries(Sluice::Bullet INTERFACE ${BULLET_${lib}_LIBRARY})
endforeach()

# The fonts the page ships, at a fixed path inside the package (app/web).
set(SLUICE_FONTS_DIR "/fonts")
