add_library(quiver_options INTERFACE)
target_compile_options(quiver_options INTERFACE -Wall -Wextra -Wpedantic)
if(QUIVER_WARNINGS_AS_ERRORS)
  target_compile_options(quiver_options INTERFACE -Werror)
endif()
# glm's experimental extensions (quaternion helpers) need this switch.
target_compile_definitions(quiver_options INTERFACE GLM_ENABLE_EXPERIMENTAL GLM_FORCE_XYZW_ONLY)
if(QUIVER_SANITIZE)
  target_compile_options(quiver_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(quiver_options INTERFACE -fsanitize=address,undefined)
endif()
# GCC 12 reports -Wrestrict inside libstdc++'s own string code at -O2 (a known false positive
# of that release); it says nothing about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(quiver_options INTERFACE -Wno-restrict)
endif()
# Web build: EM_ASM's JavaScript names its arguments $0, $1...; and emscripten's libc++ 13 has
# coroutines only as <experimental/coroutine> (platform/core/Coroutine.h), which clang 14 calls
# deprecated.
if(EMSCRIPTEN)
  target_compile_options(quiver_options INTERFACE -Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine)
endif()
