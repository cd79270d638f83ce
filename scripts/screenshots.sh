#!/usr/bin/env bash
# Regenerates the screenshots in docs/screenshots with the game's own --screenshot, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target quiver
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
build/release/app/quiver --headless --frames 80 --data-dir "$data" \
  --screenshot 2:docs/screenshots/boot.png \
  --screenshot 24:docs/screenshots/loading.png \
  --screenshot 75:docs/screenshots/ingame.png
# The actors: a stage, an enemy at its release, an arrow in flight, and the key poses.
for shot in "StagePreview 5 stage" "ReleasePreview 39 enemy-release" "FlightPreview 66 arrow-flight" "PoseGallery 100 poses"; do
  set -- $shot
  build/release/app/quiver --headless --scene "$1" --frames "$2" --data-dir "$data" --screenshot "$2:docs/screenshots/$3.png"
done
# The in-game screens: the render tests draw them from the canvas template and save them here
# (the release preset builds no tests, so the test build serves).
[ -f build/asan/build.ninja ] || cmake --preset asan >/dev/null
cmake --build build/asan --target test_game
QUIVER_DOCS_SCREENSHOTS="$PWD/docs/screenshots" SDL_VIDEODRIVER=offscreen MESA_GLES_VERSION_OVERRIDE=3.0 \
  build/asan/tests/test_game --gtest_filter='IngameScreensRenderTest.*'
