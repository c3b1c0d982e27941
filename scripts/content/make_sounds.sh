#!/usr/bin/env bash
# Makes the game's generated sounds under assets/sounds/ with sox and espeak-ng. Deterministic:
# sox runs in repeatable mode (-R), so the same tools give the same files. Run it again after a
# change; the sound definitions (*.json) beside the clips are written by hand.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=assets/sounds
mkdir -p "$out"
command -v sox >/dev/null && command -v espeak-ng >/dev/null || { echo "needs sox and espeak-ng (scripts/install-deps)"; exit 1; }

# Everything is 48 kHz, 16-bit mono, with soft edges (no clicks) and kept quiet enough to mix.
s() { sox -R -n -r 48000 -c 1 -b 16 "$@"; }
tmp_hole_a=$(mktemp -u)_hole_a tmp_hole_b=$(mktemp -u)_hole_b

# Footsteps at three pitches: a short rounded knock.
for pair in low:150 mid:210 high:300; do
  name=${pair%%:*} hz=${pair##*:}
  s "$out/step_$name.wav" synth 0.09 sine "$hz" synth 0.09 sine amod 30 fade q 0.004 0.09 0.07 lowpass 1800 gain -n -6
done

# A soft thump for things landing: a falling low tone under a little brown noise.
s "$out/impact.wav" synth 0.28 sine 110-45 synth 0.28 brownnoise mix fade q 0.002 0.28 0.22 lowpass 900 gain -n -4

# A woosh: band-passed pink noise that swells and fades.
s "$out/woosh.wav" synth 0.45 pinknoise fade h 0.18 0.45 0.25 sinc 400-2500 gain -n -8

# A kid dropping into a hole: a quick falling whistle, then a soft, hollow plop from below.
s "${tmp_hole_a}.wav" synth 0.32 sine 900-260 fade q 0.01 0.32 0.08 gain -n -10
s "${tmp_hole_b}.wav" synth 0.18 sine 180-90 synth 0.18 brownnoise mix fade q 0.002 0.18 0.14 lowpass 700 gain -n -5
sox -R "${tmp_hole_a}.wav" "${tmp_hole_b}.wav" "$out/hole_fall.wav"
rm -f "${tmp_hole_a}.wav" "${tmp_hole_b}.wav"

# Punches: a hit is a short padded pop, a miss a quick light woosh.
s "$out/punch_hit.wav" synth 0.14 brownnoise synth 0.14 sine mix 160-70 fade q 0.001 0.14 0.1 lowpass 1500 gain -n -4
s "$out/punch_miss.wav" synth 0.2 pinknoise fade h 0.06 0.2 0.12 sinc 900-3500 gain -n -12

# Input feedback: a tap is a quick rising "pop", an "up" a brighter rising blip.
s "$out/feedback_tap.wav" synth 0.07 sine 420-880 fade q 0.002 0.07 0.05 lowpass 3000 gain -n -8
s "$out/feedback_up.wav" synth 0.1 sine 600-1300 fade q 0.003 0.1 0.06 lowpass 4000 gain -n -10

# Every touch answers: a soft low "boop" for a finger on the game, a gentle two-tone "pip" for a
# button or a tap in the menu. Both round and quiet, for small ears. The world scene plays the
# boop once per press, however long the finger stays.
s "$out/touch_soft.wav" synth 0.14 sine 260-400 synth 0.14 sine mix 520-800 fade q 0.006 0.14 0.1 lowpass 1800 gain -n -12
s "$out/button_pip.wav" synth 0.12 sine 620 synth 0.12 sine mix 930 fade q 0.004 0.12 0.09 lowpass 3000 gain -n -12

# A looping hum: whole periods of 110 and 165 Hz in exactly 2 s, so the loop has no seam.
s "$out/hum_loop.wav" synth 2 sine 110 synth 2 sine mix 165 tremolo 2 30 gain -n -10

# Flowing water for the channels: bubbly filtered noise, its two swells (2 and 0.5 Hz) whole
# periods of the 4 s, and 10 ms fades at the seam so the loop never clicks.
s "$out/flowing_water_loop.wav" synth 4 brownnoise synth 4 pinknoise mix sinc 180-1600 tremolo 2 35 tremolo 0.5 25 fade q 0.01 4 0.01 gain -n -12

# Two atmosphere loops (OGG): a breezy meadow and gentle water. Noise loops without a seam;
# the fades at both ends are short enough to be hidden by the loop's own noise.
s -V1 -t wav - synth 8 pinknoise lowpass 700 tremolo 0.25 40 gain -n -18 | sox -V1 -R -t wav - -C 3 "$out/atmo_meadow.ogg"
s -V1 -t wav - synth 8 brownnoise highpass 120 lowpass 1200 tremolo 0.5 50 gain -n -16 | sox -V1 -R -t wav - -C 3 "$out/atmo_water.ogg"

# A few spoken words in a bright, friendly voice.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for word in hello yay oops again; do
  espeak-ng -v en+f3 -s 130 -p 70 -w "$tmp/$word.wav" "$word"
  sox -R "$tmp/$word.wav" -r 48000 -c 1 -b 16 "$out/word_$word.wav" gain -n -3
done
echo "sounds written to $out"
