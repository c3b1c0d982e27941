#!/usr/bin/env python3
"""Checks a recording of the choir (the game's wave-file output): it is not silent, and the tones
the scripted taps start come in in the tune's order.

    check_choir_recording.py RECORDING.wav TONE_HZ...

A tone's level in a 0.25 s window is that of its fundamental (Goertzel; a harmonic of a lower
tone can lie on a higher tone's second); its onset is the first of three windows in a row where
the level stands well above its median over the recording (a singer goes on singing; the short
blips of touches pass). The onsets must rise in the order given. A clap is a sharp burst of noise: its level at 3 to 5 kHz in
a 10 ms window jumps CLAP_JUMP times over the 30 ms before it and stands CLAP_LOUD times over its
median (a sung vowel rises far more slowly). Standard library only."""
import math
import struct
import sys

SCALE_HZ = [261.63 * 2 ** (s / 12) for s in (0, 2, 4, 5, 7, 9, 11, 12, 14, 16)]
WINDOW = 0.25  # seconds
LOUD = 5  # a sung tone's level over its median level in the recording
HELD = 3  # windows in a row: a song goes on, a touch's short blip (whose pitch varies) does not
CLAP_WINDOW, CLAP_BANDS, CLAP_JUMP, CLAP_LOUD = 0.01, (3000, 4000, 5000), 6, 20


def read_mono(path):
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit(f"{path}: not a RIFF WAVE file")
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if cid == b"fmt ":
            tag, channels, rate, _, _, bits = struct.unpack("<HHIIHH", body[:16])
            if tag == 0xFFFE:
                tag = struct.unpack("<H", body[24:26])[0]
            fmt = (tag, channels, rate, bits)
        elif cid == b"data":
            samples = body
        pos += 8 + size + (size & 1)
    if not fmt or samples is None:
        sys.exit(f"{path}: no fmt or data chunk")
    tag, channels, rate, bits = fmt
    if (tag, bits) == (3, 32):
        values = struct.unpack(f"<{len(samples) // 4}f", samples[:len(samples) // 4 * 4])
    elif (tag, bits) == (1, 16):
        values = [v / 32768 for v in struct.unpack(f"<{len(samples) // 2}h", samples[:len(samples) // 2 * 2])]
    else:
        sys.exit(f"{path}: format {tag} with {bits} bits is not read here")
    mono = [sum(values[i:i + channels]) / channels for i in range(0, len(values) - channels + 1, channels)]
    return mono, rate


def goertzel(seg, f, rate):
    k = 2 * math.cos(2 * math.pi * f / rate)
    s1 = s2 = 0.0
    for x in seg:
        s1, s2 = x + k * s1 - s2, s1
    return math.sqrt(max(s1 * s1 + s2 * s2 - k * s1 * s2, 0.0)) / len(seg)


def nearest(hz):
    return min(SCALE_HZ, key=lambda s: abs(s - hz))


def clap_onsets(samples, rate, after):
    """The times (s) of the claps heard from `after` on."""
    n = int(CLAP_WINDOW * rate)
    levels = [sum(goertzel(samples[i:i + n], hz, rate) for hz in CLAP_BANDS) for i in range(0, len(samples) - n, n)]
    typical = sorted(levels)[len(levels) // 2]
    onsets = []
    for i in range(3, len(levels)):
        t = i * CLAP_WINDOW
        if t >= after and levels[i] > CLAP_LOUD * typical and levels[i] > CLAP_JUMP * max(levels[i - 3:i]):
            onsets.append(round(t, 2))
    return onsets


def main():
    args = sys.argv[1:]
    claps = 0
    if "--claps" in args:
        at = args.index("--claps")
        claps = int(args[at + 1])
        del args[at:at + 2]
    if len(args) < 2:
        sys.exit(__doc__)
    samples, rate = read_mono(args[0])
    wanted = [float(hz) for hz in args[1:]]
    rms = math.sqrt(sum(x * x for x in samples) / max(len(samples), 1))
    if rms < 1e-3:
        sys.exit(f"the recording is silent (rms {rms:.2e})")
    n = int(WINDOW * rate)
    windows = []
    for start in range(0, len(samples) - n, n):
        seg = samples[start:start + n]
        windows.append((start / rate, {hz: goertzel(seg, hz, rate) for hz in SCALE_HZ}))
    # The background (the place's atmosphere) fills most windows: a tone is sung from the first
    # window in which it stands well above its own typical (median) level.
    onsets = {}
    for hz in wanted:
        levels = [scores[nearest(hz)] for _, scores in windows]
        typical = sorted(levels)[len(levels) // 2]
        loud = [level > LOUD * typical for level in levels]
        onsets[hz] = next((windows[i][0] for i in range(len(windows) - HELD + 1) if all(loud[i:i + HELD])), None)
    print("rms", round(rms, 4), "onsets", {round(hz, 1): t for hz, t in onsets.items()})
    if any(t is None for t in onsets.values()):
        sys.exit("a tone is never heard above the rest of the recording")
    times = [onsets[hz] for hz in wanted]
    if times != sorted(times) or len(set(times)) != len(times):
        sys.exit(f"the tones come in out of order: {times}")
    if claps:
        heard = clap_onsets(samples, rate, max(times))
        print("claps", heard)
        if len(heard) < claps:
            sys.exit(f"{len(heard)} claps heard after the tones, not at least {claps}")


if __name__ == "__main__":
    main()
