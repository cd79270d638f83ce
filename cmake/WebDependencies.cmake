# The web build's libraries (emcmake; see scripts/build-web.sh). SDL2, Bullet, libogg, libvorbis
# and libcrypto come from the prefixes scripts/web/build-libraries.sh built; OpenAL and WebGL2 are emscripten's own;
# the header-only libraries are Debian's, reached through a folder of links so the compiler never
# sees the rest of the desktop's /usr/include. The targets carry the desktop build's names, so
# the libraries' own CMake files stay the same.
foreach(prefix QUIVER_WEB_SDL2 QUIVER_WEB_BULLET QUIVER_WEB_OGG QUIVER_WEB_VORBIS QUIVER_WEB_OPENSSL)
  if(NOT ${prefix} OR NOT EXISTS "${${prefix}}/lib")
    message(FATAL_ERROR "${prefix} must name a library prefix built by scripts/web/build-libraries.sh (run scripts/build-web.sh)")
  endif()
endforeach()

set(QUIVER_WEB_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${QUIVER_WEB_HEADERS}")
foreach(folder nlohmann fmt glm stb)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${QUIVER_WEB_HEADERS}/${folder}" SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${QUIVER_WEB_HEADERS}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${QUIVER_WEB_HEADERS}")
# fmt as headers only: no compiled library to carry over.
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE "${QUIVER_WEB_HEADERS}")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
# Not a system folder: emscripten's own system folders hold the old SDL 1 headers of the same names.
target_include_directories(PkgConfig::SDL2 INTERFACE "${QUIVER_WEB_SDL2}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${QUIVER_WEB_SDL2}/lib/libSDL2.a")

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${QUIVER_WEB_BULLET}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE
  "${QUIVER_WEB_BULLET}/lib/libBulletDynamics.a" "${QUIVER_WEB_BULLET}/lib/libBulletCollision.a"
  "${QUIVER_WEB_BULLET}/lib/libLinearMath.a")

add_library(OpenSSL::Crypto INTERFACE IMPORTED)
target_include_directories(OpenSSL::Crypto SYSTEM INTERFACE "${QUIVER_WEB_OPENSSL}/include")
target_link_libraries(OpenSSL::Crypto INTERFACE "${QUIVER_WEB_OPENSSL}/lib/libcrypto.a")

# WebGL2 through emscripten's GL ES 3.0 headers and library.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
# Ogg Vorbis clips (platform/audio/OggVorbisReader.cpp).
add_library(quiver_vorbisfile INTERFACE)
target_include_directories(quiver_vorbisfile SYSTEM INTERFACE "${QUIVER_WEB_VORBIS}/include" "${QUIVER_WEB_OGG}/include")
target_link_libraries(quiver_vorbisfile INTERFACE "${QUIVER_WEB_VORBIS}/lib/libvorbis.a" "${QUIVER_WEB_OGG}/lib/libogg.a")
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_libraries(OpenAL::OpenAL INTERFACE openal)

# The storage layer reports failures by throwing.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
