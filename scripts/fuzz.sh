#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and AddressSanitizer in build/fuzz (apart from the gcc
# builds), seeds each target's corpus from the shipped assets (store files and CSV tables are
# written by the game's own code) and runs each target for a few seconds.
#
#   scripts/fuzz.sh                 every target, FUZZ_SECONDS each (3 by default)
#   scripts/fuzz.sh 300             every target for 300 s each
#   scripts/fuzz.sh 300 png clip    only those targets
#
# A crash fails the script and leaves its input in build/fuzz/artifacts/; each run's output is
# kept in build/fuzz/logs/<target>.log (the last lines hold executions and coverage).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-3}
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
all_targets=(store_load csv template stage_check animation atlas clip png input_script command_line)
targets=("${@:-${all_targets[@]}}")
build=build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUIVER_FUZZ=ON -DQUIVER_BUILD_TESTS=OFF -DQUIVER_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_seeds "${targets[@]/%/_fuzzer}"

corpus=$build/corpus
# Copies files into a target's corpus under names made from their paths (never overwriting what
# a run has added).
seed() {
  local target=$1
  shift
  mkdir -p "$corpus/$target"
  local file
  for file in "$@"; do
    cp -n "$file" "$corpus/$target/seed-$(echo "$file" | tr '/' '_')"
  done
}
seed template assets/scenes/*.json assets/resources/Common/System/*.json assets/resources/Common/Effects/*/*.json \
  assets/resources/Common/Character/*.json
seed stage_check assets/resources/Ingame/StageMesh/*.json
seed animation assets/resources/Common/Animation/*.json
seed atlas assets/resources/Common/UI/Atlas/*.json
seed clip assets/resources/Common/SE/*.wav
seed png assets/resources/Common/UI/Atlas/*.png
seed input_script tests/data/tap.jsonl
# Downs and ups of one finger in the orders a phone or a browser can give them: a lost release,
# a lost press, several in one frame.
finger() { printf '{"frame": %d, "device": "finger", "action": "%s", "position": [270, 480]}\n' "$1" "$2"; }
mkdir -p "$corpus/input_script"
{ finger 1 down; finger 5 down; finger 9 up; } >"$corpus/input_script/seed-lost-up"
{ finger 1 up; finger 2 down; finger 2 up; } >"$corpus/input_script/seed-lost-down"
{ finger 3 down; finger 3 up; finger 3 down; finger 3 down; finger 3 up; } >"$corpus/input_script/seed-one-frame"
{ finger 1 down; finger 2 cancel; finger 2 down; finger 4 move; finger 4 up; } >"$corpus/input_script/seed-cancel"
# The shipped sounds as Ogg Vorbis too, as a designer would convert them (when sox can).
if command -v sox >/dev/null; then
  for wav in assets/resources/Common/SE/*.wav; do
    ogg="$corpus/clip/seed-$(basename "$wav" .wav).ogg"
    [ -e "$ogg" ] || sox "$wav" "$ogg" 2>/dev/null || true
  done
fi
# Command lines of the README and the docs, arguments separated by NUL bytes.
mkdir -p "$corpus/command_line"
printf '%s\0' --headless --frames 120 --dt 0.016667 --input tap.jsonl --events events.jsonl --data-dir /tmp/q \
  >"$corpus/command_line/seed-headless"
printf '%s\0' --headless --frames 120 --input tap.jsonl --screenshot 30:boot.png --screenshot 120:game.png \
  >"$corpus/command_line/seed-screenshots"
printf '%s\0' --seed 7 --assets assets --verbose --size 540x960 >"$corpus/command_line/seed-window"
printf '%s\0' --headless --frames=60 --events=events.jsonl --dt=0.02 >"$corpus/command_line/seed-equals"

mkdir -p "$build/artifacts" "$build/logs"
for target in "${targets[@]}"; do
  echo "fuzz: ${target}_fuzzer for ${seconds} s"
  log="$build/logs/${target}.log"
  if ! "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -artifact_prefix="$build/artifacts/${target}-" "$corpus/$target" >"$log" 2>&1; then
    tail -40 "$log"
    echo "fuzz: ${target}_fuzzer failed; see $log" >&2
    exit 1
  fi
  echo "  $(grep -E 'cov:' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+'), $(grep -E '^Done ' "$log")"
done
