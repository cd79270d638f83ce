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
# The in-game screens: the render tests draw them from the canvas template and save them here.
cmake --build --preset release --target test_game
QUIVER_DOCS_SCREENSHOTS="$PWD/docs/screenshots" SDL_VIDEODRIVER=offscreen MESA_GLES_VERSION_OVERRIDE=3.0 \
  build/release/tests/test_game --gtest_filter='IngameScreensRenderTest.*'
