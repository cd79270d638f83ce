#!/usr/bin/env bash
# Regenerates the screenshots in docs/screenshots with the game's own --screenshot, headless.
# The match screenshots come from a bot run: a first run finds the moments in its event log, a
# second run with the same seed and frame time replays it exactly and captures those frames.
# QUIVER=path/to/quiver uses that build of the game and skips the builds and the render tests.
set -euo pipefail
cd "$(dirname "$0")/.."
quiver=${QUIVER:-build/release/app/quiver}
if [ -z "${QUIVER:-}" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target quiver
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=docs/screenshots

"$quiver" --headless --frames 80 --data-dir "$work/boot" \
  --screenshot 2:$out/boot.png \
  --screenshot 24:$out/loading.png
# The actors: a stage, an enemy at full draw and at its release, an arrow in flight, and the key
# poses.
for shot in "StagePreview 5 stage" "ReleasePreview 36 enemy-draw" "ReleasePreview 39 enemy-release" \
  "FlightPreview 66 arrow-flight" "PoseGallery 100 poses"; do
  set -- $shot
  "$quiver" --headless --scene "$1" --frames "$2" --data-dir "$work/actors" --screenshot "$2:$out/$3.png"
done

# The frame of the first event line matching a pattern, plus an offset.
frame_of() {
  local line
  line=$(grep -m1 -- "$2" "$1") || { echo "screenshots: no '$2' in $1" >&2; exit 1; }
  echo $(( $(sed 's/.*"frame":\([0-9]*\).*/\1/' <<<"$line") + $3 ))
}

# A match: stage 3, two groups of archers, caught by the bot.
play=(--headless --bot --stage 3 --seed 1 --frames 1500)
"$quiver" "${play[@]}" --data-dir "$work/find" --events "$work/play.jsonl"
home=$(frame_of "$work/play.jsonl" '"state":"Home"' 30)
catch=$(frame_of "$work/play.jsonl" '"phase":"CatchControl"' 40)
counter=$(frame_of "$work/play.jsonl" '"phase":"CounterAttack"' 24)
clear=$(frame_of "$work/play.jsonl" '"state":"ClearResult"' 20)
"$quiver" "${play[@]}" --data-dir "$work/shoot" \
  --screenshot "$home:$out/match-home.png" \
  --screenshot "$catch:$out/match-catch.png" \
  --screenshot "$counter:$out/match-counter.png" \
  --screenshot "$clear:$out/match-clear.png"

# A tap on the home screen and nothing after: the catch window runs out.
printf '%s\n' '{"frame": 70, "device": "finger", "action": "down", "position": [270, 480]}' \
  '{"frame": 72, "device": "finger", "action": "up", "position": [270, 480]}' >"$work/start.jsonl"
lose=(--headless --stage 3 --seed 1 --frames 500 --input "$work/start.jsonl")
"$quiver" "${lose[@]}" --data-dir "$work/lose1" --events "$work/lose.jsonl"
shot=$(frame_of "$work/lose.jsonl" '"state":"LoseResult"' 45)
# The hit, just before the player falls: the arrows stop in the body.
hit=$(frame_of "$work/lose.jsonl" '"state":"DodgeFailed"' 5)
"$quiver" "${lose[@]}" --data-dir "$work/lose2" --screenshot "$shot:$out/match-lose.png" \
  --screenshot "$hit:$out/match-lose-hit.png"

# The hint that teaches the drag, on a fresh install, at a small and a large phone's size: the frame
# 56 frames (0.93 s) into the first catch window, when the finger drags the ring half way.
for size in 360x640 1080x1920; do
  teach=(--headless --size "$size" --stage 1 --frames 300 --input "$work/start.jsonl")
  "$quiver" "${teach[@]}" --data-dir "$work/teach1-$size" --events "$work/teach-$size.jsonl"
  shot=$(frame_of "$work/teach-$size.jsonl" '"event":"teachingHint"' 56)
  "$quiver" "${teach[@]}" --data-dir "$work/teach2-$size" --screenshot "$shot:$out/teaching-hint-$size.png"
done

# A drag: the left ring pressed 20 frames into stage 1's first catch window and pulled up towards
# the arrow, so the hand picture shows below the finger.
printf '%s\n' '{"frame": 70, "device": "finger", "action": "down", "position": [270, 480]}' \
  '{"frame": 72, "device": "finger", "action": "up", "position": [270, 480]}' \
  '{"frame": 170, "device": "finger", "action": "down", "position": [210, 370]}' \
  '{"frame": 175, "device": "finger", "action": "move", "position": [220, 400]}' \
  '{"frame": 180, "device": "finger", "action": "move", "position": [240, 440]}' >"$work/drag.jsonl"
"$quiver" --headless --stage 1 --frames 190 --input "$work/drag.jsonl" --data-dir "$work/drag" \
  --screenshot "184:$out/catch-drag.png"

# The in-game screens on their own: the render tests draw them from the canvas template and save
# them here (the release preset builds no tests, so the test build serves).
if [ -z "${QUIVER:-}" ]; then
  [ -f build/asan/build.ninja ] || cmake --preset asan >/dev/null
  cmake --build build/asan --target test_game
  QUIVER_DOCS_SCREENSHOTS="$PWD/docs/screenshots" SDL_VIDEODRIVER=offscreen MESA_GLES_VERSION_OVERRIDE=3.0 \
    build/asan/tests/test_game --gtest_filter='IngameScreensRenderTest.*'
fi
