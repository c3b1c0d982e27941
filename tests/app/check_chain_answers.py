#!/usr/bin/env python3
"""Plays the whole chain headless by its scripted input and checks that every touch gets an
answer within two frames: a look (the picture near the finger changes: the touch mark at least)
and a sound (the run's recorded sound rises at the touch).

    check_chain_answers.py KESTRUNE PICTURE_CHANGE INPUT.json WORK_FOLDER FRAMES [KESTRUNE_ARGUMENT...]

A first run finds the frame each game scene starts at (the scripted input logs it), which gives
the frame of every finger's landing; a second, identical run captures the screen just before
each landing and two frames after it, and records its sound (--record). Headless runs are
repeatable; the second run must log the same scene starts. Standard library only."""
import array
import json
import math
import os
import re
import subprocess
import sys
import wave

RADIUS = 40  # pixels round the finger where the look must change
LOOK_PIXELS = 40  # pixels that must change there (the touch mark alone changes a few hundred)
RATE = 24000  # the recording's sample rate (app/sound_recording.h)
FRAME = RATE // 60  # samples in one frame
AFTER_FRAMES = 2  # the answer must come within this many frames of the landing
BASELINE = 8  # windows of AFTER_FRAMES before the landing: the sound that was going on
# A new sound: in some band its level over the two frames after the landing stands NEW_OVER_TYPICAL
# times over the typical (median) level of the windows before, or NEW_OVER_LOUDEST times over the
# loudest of them. Noise atmospheres vary a lot in windows this short; these levels hold for every
# answered touch of the chain while a chain with the touch sound muted fails on most touches.
NEW_OVER_TYPICAL, NEW_OVER_LOUDEST = 2.5, 1.3
BANDS_HZ = [100 * 2 ** (k / 4) for k in range(22)]  # quarter octaves, 100 Hz to 4.5 kHz
STARTS = re.compile(r"^Input script: scene '(.*)' \(scenes\[(\d+)\]\) starts after frame (\d+)$", re.M)
FINISHES = re.compile(r"^Scene '.*' finishes after frame (\d+): ", re.M)
MENU_AFTER = 120  # frames from the last scene's finish to the menu standing open
# What the chain is known to lack, and why; such a touch is listed, and fails nothing:
# (scene or "menu", touch position or None for any, "look" or "sound").
KNOWN_OPEN = {}


def run(program, args, env, log):
    with open(log, "w") as out:
        status = subprocess.call([program] + args, stdout=out, stderr=subprocess.STDOUT, env=env)
    text = open(log).read()
    if status != 0 or re.search(r"^error: ", text, re.M):
        sys.exit(f"the run failed (exit {status}) or logged an error: see {log}")
    return text


def landings(script, starts, last_frame):
    # The frame and place of every finger that comes down: entries hold from their frame on, so a
    # finger listed in an entry and not in the one before lands in the entry's frame. A segment
    # plays until the next one starts (the last one into the menu after the last level).
    out = []
    order = sorted(starts.items(), key=lambda s: s[1])
    for i, (segment, start) in enumerate(order):
        end = order[i + 1][1] if i + 1 < len(order) else last_frame - AFTER_FRAMES
        down = set()
        for entry in script["scenes"][segment]["frames"]:
            if start + entry["frame"] > end:
                break
            now = {t["id"]: t["position"] for t in entry.get("touches", [])}
            for finger, p in now.items():
                if finger not in down:
                    out.append((start + entry["frame"], p, script["scenes"][segment]["scene"]))
            down = set(now)
    return sorted(out)


def bands(samples, first, count):
    # The level of each band (Goertzel at its centre) in samples[first:first + count].
    seg = samples[max(0, first):max(0, first + count)]
    levels = []
    for hz in BANDS_HZ:
        k = 2 * math.cos(2 * math.pi * hz / RATE)
        s1 = s2 = 0.0
        for x in seg:
            s1, s2 = x + k * s1 - s2, s1
        levels.append(math.sqrt(max(s1 * s1 + s2 * s2 - k * s1 * s2, 0.0)) / max(len(seg), 1))
    return levels


def newness(samples, at):
    # How far the sound of the frames after a landing at sample `at` stands out of what went before.
    window = AFTER_FRAMES * FRAME
    after = bands(samples, at, window)
    before = [bands(samples, at - (j + 1) * window, window) for j in range(BASELINE)]
    typical = [sorted(b[i] for b in before)[BASELINE // 2] for i in range(len(BANDS_HZ))]
    loudest = [max(b[i] for b in before) for i in range(len(BANDS_HZ))]
    return (max(a / (t + 1.0) for a, t in zip(after, typical)), max(a / (m + 1.0) for a, m in zip(after, loudest)))


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    program, picture_change, input_path, work, frames = sys.argv[1:6]
    os.makedirs(work, exist_ok=True)
    script = json.load(open(input_path))
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_STATE_HOME=os.path.join(work, "state"))
    base = ["--headless", "--frames", frames, "--input", input_path] + sys.argv[6:]
    # Each run from the game's first start: the progress a run stores picks the next run's level.
    forget = lambda: [subprocess.call(["rm", "-rf", os.path.join(work, d)]) for d in ("config", "state")]
    forget()
    # A capture makes a headless run draw (the frames captured only), and a recording makes its
    # sound audible (a talking kid then talks as long as its voice plays): both runs do both, so
    # they run alike.
    first = run(program, base + ["--capture", f"1:{work}/first.png", "--record", f"{work}/chain.wav"], env,
                f"{work}/first.log")
    starts = {int(s): int(f) for _, s, f in STARTS.findall(first)}
    taps = landings(script, starts, int(frames))
    # Touches after the last scene's finish (and its way out) are in the menu.
    finishes = [int(f) for f in FINISHES.findall(first)]
    menu_from = max(finishes) + MENU_AFTER if finishes and len(finishes) >= len(starts) else None
    taps = [(f, p, "menu" if menu_from is not None and f > menu_from else s) for f, p, s in taps]
    if not taps:
        sys.exit("no finger lands in the run")
    captures = []
    captures = ["--capture", f"1:{work}/first.png"]
    for frame, _, _ in taps:
        captures += ["--capture", f"{frame - 1}:{work}/{frame}_before.png",
                     "--capture", f"{frame + AFTER_FRAMES - 1}:{work}/{frame}_after.png"]
    forget()
    second = run(program, base + captures + ["--record", f"{work}/chain.wav"], env, f"{work}/second.log")
    if STARTS.findall(second) != STARTS.findall(first):
        sys.exit("the second run started its scenes at other frames than the first")

    lines = "".join(f"{work}/{f}_before.png {work}/{f}_after.png {p[0]} {p[1]} {RADIUS}\n" for f, p, _ in taps)
    looks = subprocess.run([picture_change], input=lines, capture_output=True, text=True, check=True).stdout.split()
    with wave.open(f"{work}/chain.wav") as w:
        samples = array.array("h", w.readframes(w.getnframes()))
    failures, open_lines = [], []
    for (frame, p, scene), look in zip(taps, looks):
        # Frame n's sound is samples (n - 1) * FRAME on.
        over_typical, over_loudest = newness(samples, (frame - 1) * FRAME)
        problems = []
        if not look.isdigit() or int(look) < LOOK_PIXELS:
            problems.append(("look", f"the picture near it changes in {look} pixels"))
        if over_typical < NEW_OVER_TYPICAL and over_loudest < NEW_OVER_LOUDEST:
            problems.append(("sound", f"no new sound (at most {over_typical:.1f} times the typical level before, "
                                      f"{over_loudest:.1f} times the loudest)"))
        for kind, problem in problems:
            known = KNOWN_OPEN.get((scene, tuple(p), kind)) or KNOWN_OPEN.get((scene, None, kind))
            line = f"{scene}: the touch at {p} in frame {frame}: {problem}"
            (open_lines if known else failures).append(line + (f" (known: {known})" if known else ""))
    print(f"{len(taps)} touches in {len(starts)} scenes and the menu, {len(failures)} without an answer")
    for f in open_lines:
        print(f)
    for f in failures:
        print(f)
    if failures:
        sys.exit(1)
    for f, _, _ in taps:
        for side in ("before", "after"):
            os.remove(f"{work}/{f}_{side}.png")


if __name__ == "__main__":
    main()
