# Every third-party library comes from a Debian package (scripts/install-deps.sh).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(OpenSSL 3.0 REQUIRED COMPONENTS Crypto)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Bullet's own CMake package config points at files Debian does not ship; pkg-config is right.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  target_include_directories(glm::glm INTERFACE ${GLM_INCLUDE_DIRS})
endif()
# The renderer loads its GL ES 3.0 calls through SDL; linking the libraries keeps them resolvable.
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
# Sound output (platform/audio); Ogg Vorbis clips are decoded by libvorbisfile, the reference
# decoder, with libogg under it.
find_package(OpenAL REQUIRED)
# (The web build builds both from Debian's sources: cmake/WebDependencies.cmake.)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile ogg)
add_library(quiver_vorbisfile INTERFACE)
target_link_libraries(quiver_vorbisfile INTERFACE PkgConfig::VORBISFILE)
