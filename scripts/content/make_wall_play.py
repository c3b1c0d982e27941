#!/usr/bin/env python3
"""Writes assets/input/wall_play.json: a child's scripted play of the squeeze wall, from the
level's start. The wall's holes (make_levels.py WALL_HOLES) are pulled in turn, each kid pressed
on its face and dragged straight down far enough to pop out, then let go; a hole whose kid came
out gets its waiting kid at once, so a second round over every hole pulls those out too and
empties the wall (a drag on an empty hole does nothing).

    scripts/content/make_wall_play.py [asset folder]   # default: assets/
"""
import json
import os
import sys

SCREEN, PIXELS_PER_UNIT, TILT, ZOOM = (1280, 720), 90, 0.70710677, 1.6  # as make_levels.py
HOLES = [(x, y) for y in (2.1, 0.3) for x in (-2.4, 0.0, 2.4)]
START = 150       # frames: the level's loading screen and the scene's start are over
PULL_FRAMES = 45  # a drag of about three quarters of a second
PULL_PIXELS = 330  # about three units of ground straight down
GAP = 40          # frames between one drag's end and the next drag


def screen(x, y):
    # Scripted touches are in pixels from the screen's bottom left.
    unit = PIXELS_PER_UNIT * ZOOM
    return round(SCREEN[0] / 2 + x * unit), round(SCREEN[1] / 2 + y * unit * TILT)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    frames, frame = [], START
    # Every hole, twice over: the kids waiting behind have entered by the second round.
    for index in list(range(len(HOLES))) * 2:
        x, y = screen(*HOLES[index])
        for step in range(PULL_FRAMES + 1):
            frames.append({"frame": frame + step,
                           "touches": [{"id": 0, "position": [x, y - round(PULL_PIXELS * step / PULL_FRAMES)]}]})
        frame += PULL_FRAMES + 1
        frames.append({"frame": frame, "touches": []})
        frame += GAP
    with open(os.path.join(root, "input", "wall_play.json"), "w") as f:
        json.dump({"touchSupported": True, "mousePresent": False, "frames": frames}, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
