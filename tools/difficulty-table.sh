#!/usr/bin/env bash
# Measures how hard each stage is for a player who is not an expert: the built-in casual player
# (--bot casual: about 0.6 s reactions, about 900 reference pixels a second, a little different
# per seed) plays each of the eight stages once per seed, headless, and the table says how often it
# cleared the stage at the first try. Level designers run it after changing a stage; the table in
# docs/actors.md comes from it.
#   tools/difficulty-table.sh [--seeds N] [--jobs N] [--bot NAME] [QUIVER]
# QUIVER is the game's program (default: build/release/app/quiver, else build/asan/app/quiver).
set -euo pipefail

usage="usage: difficulty-table.sh [--seeds N] [--jobs N] [--bot NAME] [QUIVER]
Plays stages 1 to 8 once per seed with the built-in player NAME (default casual) and prints each
stage's clear rate as a Markdown table. --seeds: seeds 1..N (default 20); --jobs: runs at once
(default 4)."
seeds=20
jobs=4
bot=casual
quiver=""
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) echo "$usage"; exit 0 ;;
    --seeds) seeds="${2:?--seeds needs a number}"; shift 2 ;;
    --jobs) jobs="${2:?--jobs needs a number}"; shift 2 ;;
    --bot) bot="${2:?--bot needs a name}"; shift 2 ;;
    -*) echo "difficulty-table: unknown option '$1' (see --help)" >&2; exit 2 ;;
    *) quiver="$1"; shift ;;
  esac
done
for number in "$seeds" "$jobs"; do
  [[ "$number" =~ ^[1-9][0-9]*$ ]] || { echo "difficulty-table: '$number' is not a whole number of at least 1" >&2; exit 2; }
done
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -z "$quiver" ]; then
  for candidate in "$here/build/release/app/quiver" "$here/build/asan/app/quiver"; do
    [ -x "$candidate" ] && { quiver="$candidate"; break; }
  done
fi
[ -n "$quiver" ] && [ -x "$quiver" ] || { echo "difficulty-table: no game program found; build it or name it" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One try: the stage's first result decides (a clear, or a loss, or nothing within 40 s of play).
play() {
  local stage="$1" seed="$2" log="$work/$1-$2.jsonl"
  "$QUIVER" --headless --bot "$BOT" --stage "$stage" --seed "$seed" --dt 0.033333 --frames 1200 \
    --data-dir "$work/data-$stage-$seed" --events "$log" >/dev/null 2>&1 || true
  local first
  first="$(grep -m1 -oE '"state":"(ClearResult|LoseResult)"' "$log" 2>/dev/null || true)"
  case "$first" in
    *ClearResult*) echo "$stage clear" ;;
    *) echo "$stage lost" ;;
  esac
  rm -rf "$work/data-$stage-$seed" "$log"
}
export -f play
export QUIVER="$quiver" BOT="$bot" work

for stage in 1 2 3 4 5 6 7 8; do
  for seed in $(seq 1 "$seeds"); do echo "$stage $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"' >"$work/results.txt"

echo "| stage | cleared ($bot, $seeds seeds) | clear rate |"
echo "|---|---|---|"
for stage in 1 2 3 4 5 6 7 8; do
  cleared="$(grep -c "^$stage clear" "$work/results.txt" || true)"
  echo "| $stage | $cleared / $seeds | $(( cleared * 100 / seeds )) % |"
done
