#!/usr/bin/env bash
# Runs every benchmark of the release build and prints its report. --quick runs each briefly.
set -uo pipefail
cd "$(dirname "$0")/.."
args=()
[ "${1:-}" = "--quick" ] && args=(--benchmark_min_time=0.05)
for program in build/release/bench/bench_*; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  ALSOFT_DRIVERS=null SDL_VIDEODRIVER=dummy "$program" "${args[@]}" 2>&1 | grep -v '^\*\*\*' || true
done
