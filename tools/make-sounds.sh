#!/usr/bin/env bash
# Writes the sounds the game makes itself into the asset folder. Needs sox (scripts/install-deps.sh).
# Run again after changing a recipe here; the results are checked in.
#
# Every clip but the tap is drawn dry, then levelled to one loudness: its RMS brought to
# TARGET_RMS_DB, unless that would push its peak past PEAK_CEILING_DB (then the peak sets the gain),
# so no clip clips and none sounds much louder than another. The table it prints is the check.
set -euo pipefail

usage="usage: make-sounds.sh [ASSET_FOLDER]
Writes the sounds the game makes itself into ASSET_FOLDER/resources/Common/SE and .../BGM
(default: the repository's assets folder), and prints each clip's peak and RMS level."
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
bgm="$assets/resources/Common/BGM"

if ! command -v sox >/dev/null 2>&1; then
  echo "make-sounds: sox is missing; run scripts/install-deps.sh" >&2
  exit 1
fi
mkdir -p "$se" "$bgm"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

TARGET_RMS_DB=-14
PEAK_CEILING_DB=-1
# -R -D (fixed seed, no dither) make every run write the same bytes; 16-bit mono 44.1 kHz.
FORMAT=(-r 44100 -b 16 -c 1 -e signed-integer)
sx() { sox -R -D "$@"; }

# One value of sox's stats for a file: "Pk lev dB" or "RMS lev dB".
level() { sox "$1" -n stats 2>&1 | awk -v key="$2" 'index($0, key) == 1 { print $NF }'; }

# Levels a dry clip (a wav in $work) and writes it as Ogg Vorbis to the destination.
level_and_write() {
  local dry="$1" out="$2" rms peak gain
  rms="$(level "$dry" 'RMS lev dB')"
  peak="$(level "$dry" 'Pk lev dB')"
  gain="$(awk -v t="$TARGET_RMS_DB" -v r="$rms" -v p="$peak" -v c="$PEAK_CEILING_DB" \
    'BEGIN { g = t - r; if (p + g > c) g = c - p; printf "%.2f", g }')"
  sx "$dry" -C 4 "$out" gain "$gain"
}

# SE001, the tap: a 60 ms 1.2 kHz sine blip that dies away fast. Kept as it always was (a WAV the
# audio tests also read); fade q (quarter sine) 2 ms in and 55 ms out gives the click-free attack.
sx -n "${FORMAT[@]}" "$se/SE001.wav" synth 0.06 sine 1200 fade q 0.002 0.06 0.055 gain -6

# SE002, the catch: a slap of filtered noise under a rising two-tone blip, 0.18 s.
sx -n "${FORMAT[@]}" "$work/slap.wav" synth 0.06 whitenoise gain -6 lowpass 2500 fade q 0.001 0.06 0.05
sx -n "${FORMAT[@]}" "$work/blip.wav" synth 0.18 sine 660-1320 fade q 0.003 0.18 0.14
sx -m "$work/slap.wav" "$work/blip.wav" "${FORMAT[@]}" "$work/SE002.wav"
level_and_write "$work/SE002.wav" "$se/SE002.ogg"

# SE003, the enemy's shot: a plucked low string (the bow) with a short hiss of the arrow leaving.
sx -n "${FORMAT[@]}" "$work/twang.wav" synth 0.35 pluck 98 fade q 0.001 0.35 0.3
sx -n "${FORMAT[@]}" "$work/hiss.wav" synth 0.2 pinknoise highpass 3000 fade q 0.01 0.2 0.18 gain -8
sx -m "$work/twang.wav" "$work/hiss.wav" "${FORMAT[@]}" "$work/SE003.wav"
level_and_write "$work/SE003.wav" "$se/SE003.ogg"

# SE004, the player's throw: a whoosh, band-passed noise swelling and dying over 0.4 s.
sx -n "${FORMAT[@]}" "$work/SE004.wav" synth 0.4 pinknoise bandpass 900 1.2q fade q 0.15 0.4 0.25
level_and_write "$work/SE004.wav" "$se/SE004.ogg"

# SE005, an enemy hit: a dull thud, a falling sine under a click of noise, 0.25 s.
sx -n "${FORMAT[@]}" "$work/thud.wav" synth 0.25 sine 140-45 fade q 0.002 0.25 0.22
sx -n "${FORMAT[@]}" "$work/click.wav" synth 0.03 whitenoise gain -6 lowpass 4000 fade q 0.001 0.03 0.025 gain -6
sx -m "$work/thud.wav" "$work/click.wav" "${FORMAT[@]}" "$work/SE005.wav"
level_and_write "$work/SE005.wav" "$se/SE005.ogg"

# SE006, the player's crash: a heavier, longer thud with a rumble of low noise, 0.6 s.
sx -n "${FORMAT[@]}" "$work/boom.wav" synth 0.6 sine 90-30 fade q 0.002 0.6 0.5
sx -n "${FORMAT[@]}" "$work/rumble.wav" synth 0.6 brownnoise gain -6 lowpass 400 fade q 0.005 0.6 0.5
sx -m "$work/boom.wav" "$work/rumble.wav" "${FORMAT[@]}" "$work/SE006.wav"
level_and_write "$work/SE006.wav" "$se/SE006.ogg"

# A bell-like note: a sine with its octave, dying away (name, pitch, length).
note() { sx -n "${FORMAT[@]}" "$work/$1.wav" synth "$3" sine "$2" sine "$(awk -v f="$2" 'BEGIN { print f * 2 }')" \
  remix 1,2 fade q 0.005 "$3" "$(awk -v l="$3" 'BEGIN { print l * 0.8 }')"; }

# SE007, the clear screen: a rising major arpeggio, C5 E5 G5 and a held C6.
note c5 523.25 0.14; note e5 659.25 0.14; note g5 783.99 0.14; note c6 1046.5 0.5
(cd "$work" && sx c5.wav e5.wav g5.wav c6.wav SE007.wav)
level_and_write "$work/SE007.wav" "$se/SE007.ogg"

# SE008, the lose screen: a falling minor line, G4 E-flat4 and a held C4.
note g4 392.0 0.22; note eb4 311.13 0.22; note c4 261.63 0.6
(cd "$work" && sx g4.wav eb4.wav c4.wav SE008.wav)
level_and_write "$work/SE008.wav" "$se/SE008.ogg"

# BGM001, the match's music: an 8 s loop at 120 beats a minute, a plucked bass walking A-A-F-G
# under a soft square pulse on the off-beats. Every part ends at a silence, so the loop is seamless.
bar() { # name, bass pitch
  sx -n "${FORMAT[@]}" "$work/b$1.wav" synth 0.5 pluck "$2" fade q 0.002 0.5 0.4 repeat 3
}
bar a 110; bar f 87.31; bar g 98
(cd "$work" && sx ba.wav ba.wav bf.wav bg.wav bass.wav)
sx -n "${FORMAT[@]}" "$work/tick.wav" synth 0.25 square 880 gain -6 lowpass 2000 fade q 0.002 0.25 0.2 gain -14 pad 0.25 0
sx "$work/tick.wav" "$work/ticks.wav" repeat 15
sx -m "$work/bass.wav" "$work/ticks.wav" "${FORMAT[@]}" "$work/BGM001.wav" trim 0 8
level_and_write "$work/BGM001.wav" "$bgm/BGM001.ogg"

printf '%-10s %8s %8s\n' clip 'peak dB' 'RMS dB'
for clip in "$se"/SE00[1-8].* "$bgm"/BGM001.ogg; do
  printf '%-10s %8s %8s\n' "$(basename "$clip")" "$(level "$clip" 'Pk lev dB')" "$(level "$clip" 'RMS lev dB')"
done
echo "make-sounds: wrote $se and $bgm"
