#!/usr/bin/env bash
# Builds the C and C++ libraries the web page links, with emscripten, from Debian's source
# packages: SDL2, Bullet (the dynamics, collision and math parts), libogg and libvorbis (the Ogg
# Vorbis clips) and a slim static libcrypto (only what the store's AES-256-CBC, HMAC-SHA256 and
# Base64 need). Each library goes once into
# a cache folder outside the checkout, keyed by the source package's version and emscripten's:
#
#   ${QUIVER_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/quiver-web}/<package>-<version>-em<version>-r<recipe>/
#
# and later runs reuse it. The sources come through apt with a private sources list and private
# state folders, so the system's apt set-up is left as it is. Prints the prefix of each library
# as "<name>=<folder>" lines on standard output (the caller hands them to CMake); progress goes
# to standard error.
set -euo pipefail

jobs=${QUIVER_WEB_JOBS:-$(nproc)}
cache=${QUIVER_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quiver-web}
emversion=$(emcc -dumpversion)
# Raised whenever a recipe below changes, so every cache rebuilds with it.
recipe=1
mkdir -p "$cache"
say() { echo "build-libraries: $*" >&2; }
die() {
  echo "build-libraries: FAILED: $*" >&2
  exit 1
}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# --- sources through a private apt set-up -----------------------------------------------------
apt_dir="$cache/apt"
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)

# The deb-src lines mirror the system's own deb lines (deb822 or one-line form).
write_sources_list() {
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local list="$apt_dir/sources.list.new"
  : >"$list"
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk '
      function flush() {
        if (uris != "" && suites != "" && types ~ /deb/) {
          n = split(uris, u, " "); m = split(suites, s, " ")
          for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
            printf "deb-src%s %s %s %s\n", (key != "" ? " [signed-by=" key "]" : ""), u[i], s[j], comps
        }
        types = uris = suites = comps = key = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]*#/ { next }
      /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
      /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
      /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
      /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); key = $0 }
      END { flush() }' "$file" >>"$list"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n 's/^[ \t]*deb[ \t]/deb-src /p' "$file" >>"$list"
  done
  [ -s "$list" ] || die "no Debian mirror found in /etc/apt/sources.list{,.d}: cannot fetch sources"
  mv "$list" "$apt_dir/sources.list"
}

sources_ready=false
prepare_sources() {
  $sources_ready && return
  write_sources_list
  say "reading the source package lists"
  apt-get "${apt_options[@]}" -qq update >&2 || die "apt-get could not read the source package lists"
  sources_ready=true
}

# The versions of a source package the mirror lists, newest first.
source_versions() {
  apt-cache "${apt_options[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' |
    sort -uVr
}

# Unpacks the source package (with Debian's patches applied) into $cache/src and prints its
# folder; false when the mirror cannot deliver that version (a list may name files a partial
# mirror lacks). apt-get checks the files against the signed lists it read.
unpack_source() {
  local package=$1 version=$2
  local folder="$cache/src/$package-$version"
  if [ ! -f "$folder/.unpacked" ]; then
    rm -rf "$folder" "$cache/src/dl-$package"
    mkdir -p "$cache/src/dl-$package"
    say "fetching the source of $package $version"
    if ! (cd "$cache/src/dl-$package" && apt-get "${apt_options[@]}" -qq source --download-only \
      "$package=$version" >&2); then
      rm -rf "$cache/src/dl-$package"
      return 1
    fi
    (cd "$cache/src/dl-$package" && dpkg-source --no-check -x ./*.dsc "$folder" >&2) ||
      die "dpkg-source could not unpack $package $version"
    # dpkg-source leaves a copy of the upstream tarball beside the folder: not needed again.
    rm -rf "$cache/src/dl-$package" "$cache/src/${package}_"*.orig.tar.*
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}

# Prefix folder of a library: reuses a finished one, else builds it with the given function.
library() {
  local name=$1 package=$2 builder=$3
  local found
  found=$(ls -d "$cache/$package"-*-em"$emversion-r$recipe" 2>/dev/null | sort -V | tail -1 || true)
  if [ -n "$found" ] && [ -f "$found/.done" ] && [ "${QUIVER_WEB_REFRESH:-}" != 1 ]; then
    echo "$name=$found"
    return
  fi
  prepare_sources
  local version source=""
  for version in $(source_versions "$package"); do
    source=$(unpack_source "$package" "$version") && break
    say "the mirror cannot deliver $package $version; trying an older version"
  done
  [ -n "$source" ] || die "the mirror delivers no source of '$package'"
  local prefix="$cache/$package-$version-em$emversion-r$recipe"
  if [ ! -f "$prefix/.done" ]; then
    rm -rf "$prefix" "$cache/work/$package"
    mkdir -p "$prefix" "$cache/work/$package"
    say "building $package $version with emscripten $emversion ($jobs jobs)"
    local started=$SECONDS
    # In the background, so the builder stops at its first failing step (a function called in an
    # "||" list would run on past one).
    "$builder" "$source" "$cache/work/$package" "$prefix" >"$cache/work/$package.log" 2>&1 &
    wait $! || die "building $package failed; the log is $cache/work/$package.log"
    say "built $package in $((SECONDS - started)) s"
    rm -rf "$cache/work/$package" "$source"
    touch "$prefix/.done"
  fi
  echo "$name=$prefix"
}

# Size over speed everywhere: the page is downloaded on a phone.
web_cflags="-Os"

# SDL2 with the configuration header it ships for emscripten (include/SDL_config_emscripten.h),
# compiled file by file: its CMake set-up would spend minutes probing the compiler, one link per
# question, for answers that header already holds.
sdl2_sources() {
  local source=$1 folder
  ls "$source"/src/*.c
  for folder in atomic audio cpuinfo dynapi events file haptic joystick locale misc power render \
    sensor stdlib libm thread timer video video/yuv2rgb audio/disk audio/dummy audio/emscripten \
    video/emscripten render/opengles2 render/software haptic/dummy joystick/emscripten \
    joystick/virtual sensor/dummy power/emscripten filesystem/emscripten locale/emscripten \
    misc/emscripten loadso/dlopen timer/unix thread/generic; do
    ls "$source/src/$folder"/*.c
  done
}

build_sdl2() {
  local source=$1 work=$2 prefix=$3
  mkdir -p "$work/objects" "$prefix/lib" "$prefix/include/SDL2"
  sdl2_sources "$source" >"$work/sources.txt"
  # Object names carry the folder, as several folders have files of the same name.
  SDL_SOURCE=$source SDL_OBJECTS=$work/objects SDL_CFLAGS=$web_cflags xargs -P "$jobs" -n 8 sh -c '
    for file; do
      name=$(echo "${file#$SDL_SOURCE/src/}" | tr / _)
      emcc $SDL_CFLAGS -I"$SDL_SOURCE/include" -c "$file" -o "$SDL_OBJECTS/${name%.c}.o" || exit 255
    done' sh <"$work/sources.txt"
  emar rcs "$prefix/lib/libSDL2.a" "$work"/objects/*.o
  cp "$source"/include/*.h "$prefix/include/SDL2/"
}

build_bullet() {
  local source=$1 work=$2 prefix=$3
  # Single precision, as Debian's desktop package: the physics then behaves the same.
  emcmake cmake -S "$source" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CXX_FLAGS="$web_cflags" -DBUILD_SHARED_LIBS=OFF \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF -DINSTALL_LIBS=ON
  cmake --build "$work" -j "$jobs" --target BulletDynamics BulletCollision LinearMath
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  cp "$work"/src/BulletDynamics/libBulletDynamics.a "$work"/src/BulletCollision/libBulletCollision.a \
    "$work"/src/LinearMath/libLinearMath.a "$prefix/lib/"
  (cd "$source/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

# Compiles C files into one static library: compile_library OUTPUT.a FLAGS... -- FILES...
compile_library() {
  local output=$1
  shift
  local flags=()
  while [ "$1" != "--" ]; do
    flags+=("$1")
    shift
  done
  shift
  local objects
  objects=$(dirname "$output")/objects-$(basename "$output" .a)
  mkdir -p "$objects"
  printf '%s\n' "$@" | OBJECTS=$objects xargs -P "$jobs" -I{} sh -c \
    'emcc "$@" -c "{}" -o "$OBJECTS/$(basename "{}" .c).o"' sh "${flags[@]}"
  emar rcs "$output" "$objects"/*.o
}

# libogg and libvorbis (with vorbisfile) for the Ogg Vorbis clips, compiled file by file: their
# CMake set-ups try to run test programs, which a cross-compiler cannot. The one generated header,
# ogg's config_types.h, holds wasm32's fixed-width types.
build_ogg() {
  local source=$1 work=$2 prefix=$3
  mkdir -p "$prefix/lib" "$prefix/include/ogg"
  cp "$source"/include/ogg/ogg.h "$source"/include/ogg/os_types.h "$prefix/include/ogg/"
  cat >"$prefix/include/ogg/config_types.h" <<'TYPES'
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
TYPES
  compile_library "$work/libogg.a" $web_cflags -I"$prefix/include" -- "$source"/src/bitwise.c "$source"/src/framing.c
  cp "$work/libogg.a" "$prefix/lib/"
}

build_vorbis() {
  local source=$1 work=$2 prefix=$3
  local decoder=(analysis bitrate block codebook envelope floor0 floor1 info lookup lpc lsp mapping0
    mdct psy registry res0 sharedbook smallft synthesis window vorbisfile)
  local files=()
  local name
  for name in "${decoder[@]}"; do files+=("$source/lib/$name.c"); done
  mkdir -p "$prefix/lib" "$prefix/include"
  compile_library "$work/libvorbis.a" $web_cflags -I"$source/include" -I"$source/lib" -I"$ogg_prefix/include" \
    -- "${files[@]}"
  cp "$work/libvorbis.a" "$prefix/lib/"
  cp -r "$source/include/vorbis" "$prefix/include/"
}

build_openssl() {
  local source=$1 work=$2 prefix=$3
  cp -a "$source/." "$work/"
  # A plain 32-bit C target with everything the store does not use switched off; the linker
  # then drops what remains unused.
  (cd "$work" && ./Configure linux-generic32 CC=emcc AR=emar RANLIB=emranlib \
    CFLAGS="$web_cflags" --prefix="$prefix" --openssldir=/ssl \
    no-asm no-threads no-shared no-dso no-engine no-sock no-ui-console no-afalgeng no-async \
    no-autoload-config no-cms no-comp no-ct no-des no-dh no-dsa no-ec no-ec2m no-gost no-idea \
    no-md4 no-mdc2 no-ocb no-ocsp no-psk no-rc2 no-rc4 no-rmd160 no-scrypt no-seed no-siphash \
    no-siv no-sm2 no-sm3 no-sm4 no-srp no-srtp no-ssl3 no-tls1 no-tls1_1 no-tls1_2 no-tls1_3 \
    no-dtls no-ts no-whirlpool no-bf no-blake2 no-camellia no-cast no-chacha no-poly1305 \
    no-aria no-cmac no-multiblock no-legacy no-module no-padlockeng no-capieng no-cmp no-tests \
    no-filenames no-ktls no-fips no-rfc3779 no-nextprotoneg no-dynamic-engine no-pinshared)
  make -C "$work" -j "$jobs" build_generated
  make -C "$work" -j "$jobs" libcrypto.a
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$work/libcrypto.a" "$prefix/lib/"
  cp -r "$work/include/openssl" "$prefix/include/"
}

library SDL2 libsdl2 build_sdl2
library BULLET bullet build_bullet
ogg_line=$(library OGG libogg build_ogg)
echo "$ogg_line"
ogg_prefix=${ogg_line#OGG=}
library VORBIS libvorbis build_vorbis
library OPENSSL openssl build_openssl
