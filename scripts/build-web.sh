#!/usr/bin/env bash
# Builds the game as a web page into build/web/: index.html (the shell around the canvas),
# quiver.js, quiver.wasm and quiver.data (assets and the UI font), each beside its .br and .gz
# (what scripts/serve-web.sh, or any static host set up for it, sends). Needs the web tool chain
# (scripts/install-web-deps.sh). The libraries it links are built once per version into a cache
# outside the checkout (scripts/web/build-libraries.sh); the game's own objects are kept in
# build/web-obj, so a later run rebuilds only what changed. Ends with the size of each file as
# sent, which it also writes into docs/web.md's size table. In CI (CI=true) compiler warnings are
# errors, as in the desktop builds of scripts/test.sh; by hand they are not, so a newer compiler's
# new warning does not keep anyone from building the page. QUIVER_WARNINGS_AS_ERRORS=ON or OFF
# chooses either way.
#
#   scripts/build-web.sh                      # then: scripts/serve-web.sh
#   scripts/build-web.sh --configure          # stops once CMake has configured the build
set -euo pipefail
cd "$(dirname "$0")/.."
configure_only=false
case "${1:-}" in
  "") ;;
  --configure) configure_only=true ;;
  *)
    echo "build-web: unknown option '$1' (the only option is --configure)" >&2
    exit 2
    ;;
esac
root=$PWD
out=build/web
obj=build/web-obj
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

for tool in emcc emcmake cmake ninja hb-subset gzip brotli; do
  if ! command -v "$tool" >/dev/null; then
    echo "build-web: FAILED: '$tool' is missing; run scripts/install-web-deps.sh first" >&2
    exit 1
  fi
done

# name=prefix lines: SDL2=..., BULLET=..., OGG=..., VORBIS=..., OPENSSL=...
libraries=$(bash scripts/web/build-libraries.sh)
prefix_of() { sed -n "s/^$1=//p" <<<"$libraries"; }

# The page's asset folder: the game's assets, with the font cut down to the glyphs the UI bakes
# (Basic Latin and Latin-1, platform/render/GlyphAtlas.cpp) and without hinting (stb_truetype
# does not use it), and without the desktop's window icons.
assets=$obj/assets
font=fonts/DejaVuSans.ttf
rm -rf "$assets.new"
mkdir -p "$assets.new"
cp -r assets/. "$assets.new/"
rm -rf "$assets.new/icons"
hb-subset --unicodes=20-7E,A0-FF --no-hinting --output-file="$assets.new/$font" "assets/$font"
# Replaced only when something changed, so an unchanged tree links nothing anew.
if ! diff -r -q "$assets.new" "$assets" >/dev/null 2>&1; then
  rm -rf "$assets"
  mv "$assets.new" "$assets"
else
  rm -rf "$assets.new"
fi

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
werror=${QUIVER_WARNINGS_AS_ERRORS:-$werror}

emcmake cmake -S . -B "$obj" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DQUIVER_BUILD_TESTS=OFF -DQUIVER_BUILD_BENCH=OFF \
  -DQUIVER_WARNINGS_AS_ERRORS="$werror" \
  -DQUIVER_WEB_SDL2="$(prefix_of SDL2)" -DQUIVER_WEB_BULLET="$(prefix_of BULLET)" \
  -DQUIVER_WEB_OGG="$(prefix_of OGG)" -DQUIVER_WEB_VORBIS="$(prefix_of VORBIS)" \
  -DQUIVER_WEB_OPENSSL="$(prefix_of OPENSSL)" \
  -DQUIVER_WEB_ASSETS="$root/$assets" >/dev/null
if $configure_only; then
  echo "build-web: configured in $obj"
  exit 0
fi
cmake --build "$obj" --target quiver -j "${QUIVER_WEB_JOBS:-$(nproc)}"

rm -rf "$out"
mkdir -p "$out"
cp "$obj/app/web/quiver.html" "$out/index.html"
cp "$obj/app/web/quiver.js" "$obj/app/web/quiver.wasm" "$obj/app/web/quiver.data" "$out/"
# What makes the page an app: its manifest and icons (web/icon-*.png, drawn by tools/make-icon),
# and the service worker, whose cache is named after this build: the commit, and the page's
# files themselves (a build of changed, uncommitted files gets a cache of its own).
cp web/manifest.webmanifest web/icon-192.png web/icon-512.png "$out/"
commit=$(git rev-parse --short=12 HEAD 2>/dev/null || echo unknown)
contents=$(cat "$out"/* | sha256sum | cut -c1-12)
sed "s/@BUILD@/$commit-$contents/" web/sw.js >"$out/sw.js"

# Beside each file its brotli and gzip forms, made once here so a server only picks one (the
# icons are compressed already).
for file in "$out"/*; do
  case $file in *.png) continue ;; esac
  gzip -9 -n -k "$file"
  brotli -q 11 -k "$file"
done

# The sizes a phone downloads: the table docs/web.md shows (scripts/web/size-table.sh).
bash scripts/web/size-table.sh "$out" >"$out/sizes.md"
cat "$out/sizes.md"
bash scripts/web/size-table.sh "$out" --into docs/web.md
echo "build-web: the page is in $out/ (serve it with scripts/serve-web.sh)"
