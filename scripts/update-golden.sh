#!/usr/bin/env bash
# Regenerates the render tests' golden images (tests/data/golden/*.png) from the current
# renderer. Run it only after an intended change to the look, then review the new images (git
# diff shows which changed) before committing them. The tests never rewrite them on their own.
#   scripts/update-golden.sh [BUILD_DIR]     (default: build/asan, configured if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/asan}"
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset asan >/dev/null
  build=build/asan
fi
cmake --build "$build" --target test_platform test_game
QUIVER_UPDATE_GOLDEN=1 SDL_VIDEODRIVER=offscreen MESA_GLES_VERSION_OVERRIDE=3.0 \
  "$build/tests/test_platform" --gtest_filter='GoldenImageTest.*'
QUIVER_UPDATE_GOLDEN=1 SDL_VIDEODRIVER=offscreen MESA_GLES_VERSION_OVERRIDE=3.0 \
  "$build/tests/test_game" --gtest_filter='IngameScreensRenderTest.*'
git status --short tests/data/golden
