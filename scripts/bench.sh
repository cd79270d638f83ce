#!/usr/bin/env bash
# Runs every benchmark of the release build and prints its report. --quick runs each briefly.
set -uo pipefail
cd "$(dirname "$0")/.."
args=()
if [ "${1:-}" = "--quick" ]; then
  args=(--benchmark_min_time=0.05)
  # The long play's second run: 1,000 frames instead of 10,000, a look rather than the figure.
  export QUIVER_BENCH_LONG_FRAMES=1000
fi
for program in build/release/bench/bench_*; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  ALSOFT_DRIVERS=null SDL_VIDEODRIVER=dummy "$program" "${args[@]}" 2>&1 | grep -v '^\*\*\*' || true
done
