#!/usr/bin/env bash
# Writes the sounds the game makes itself into the asset folder. Needs sox (scripts/install-deps.sh).
# Run again after changing a recipe here; the results are checked in.
set -euo pipefail

usage="usage: make-sounds.sh [ASSET_FOLDER]
Writes the sounds the game makes itself into ASSET_FOLDER/resources/Common/SE (default: the
repository's assets folder)."
case "${1:-}" in
  -h | --help) echo "$usage"; exit 0 ;;
  -*) echo "make-sounds: unknown option '$1' (see make-sounds.sh --help)" >&2; exit 2 ;;
esac
if [ $# -gt 1 ]; then
  echo "make-sounds: unexpected argument '$2' (see make-sounds.sh --help)" >&2
  exit 2
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
assets="${1:-$here/../assets}"
se="$assets/resources/Common/SE"

if ! command -v sox >/dev/null 2>&1; then
  echo "make-sounds: sox is missing; run scripts/install-deps.sh" >&2
  exit 1
fi
mkdir -p "$se"

# SE001, the tap: a 60 ms 1.2 kHz sine blip that dies away fast, 16-bit mono 44.1 kHz.
# fade q (quarter sine) 2 ms in and 55 ms out gives the click-free attack and quick decay;
# -R -D (fixed seed, no dither) make every run write the same bytes.
sox -R -D -n -r 44100 -b 16 -c 1 -e signed-integer "$se/SE001.wav" \
  synth 0.06 sine 1200 fade q 0.002 0.06 0.055 gain -6

echo "make-sounds: wrote $se/SE001.wav"
