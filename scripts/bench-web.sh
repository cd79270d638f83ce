#!/usr/bin/env bash
# The web page's long-play benchmark (tests/web/bench-web.mjs): the bot plays 50 stages in
# headless chromium, and the page's time per frame over the first and the last eight stages, its
# heaps at the start and the end, and the native build's time per frame over the same frames are
# reported. Builds the page first unless --no-build; needs the desktop release build. It reports
# and never fails on a figure (only when the page or the game cannot be run).
#
#   scripts/bench-web.sh [--no-build] [--stages N]
set -euo pipefail
cd "$(dirname "$0")/.."
build=1
args=()
for arg in "$@"; do
  case $arg in
    --no-build) build=0 ;;
    *) args+=("$arg") ;;
  esac
done
[ "$build" = 1 ] && bash scripts/build-web.sh
if [ ! -x build/release/app/quiver ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target quiver
fi
[ -d tests/web/node_modules ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
export NODE_PATH="$PWD/tests/web/node_modules"
echo "bench-web: machine load $(cut -d' ' -f1-3 /proc/loadavg)"
node tests/web/bench-web.mjs "${args[@]}"
echo "bench-web: machine load $(cut -d' ' -f1-3 /proc/loadavg)"
