#!/usr/bin/env bash
# Makes the squeeze wall's squeak under assets/sounds/ with sox, as make_sounds.sh makes the
# others (repeatable mode, 48 kHz 16-bit mono). The loop is a rubbery squeak: a tone wobbling
# 12 times in its 1 s (whole periods, so the loop has no seam) with a little breath of noise.
# Its definition, squeak.json, is written by hand.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=assets/sounds
command -v sox >/dev/null || { echo "needs sox (scripts/install-deps)"; exit 1; }
sox -R -n -r 48000 -c 1 -b 16 "$out/squeak_loop.wav" synth 1 sine 700 synth 1 sine fmod 12 \
  synth 1 pinknoise mix tremolo 6 40 lowpass 2600 fade q 0.01 1 0.01 gain -n -10
echo "squeak written to $out"
