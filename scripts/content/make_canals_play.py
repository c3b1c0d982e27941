#!/usr/bin/env python3
"""Writes assets/input/canals_play.json: a child's play of the Canals level alone, from its start
(scripts/test runs it headless). Every few seconds a finger drags along the canals' middle line
from left to right, pushing the water (and the kids) on and, in the dig, pulling the mole along
the closed canal; now and then it drags up or down at the split, and the next kid takes that
branch. Screen pixels, 1280 x 720, y down; the canals' middle line is at y 392.

Standard library only: running it again writes the same bytes.
"""
import json
import os
import sys

LINE_Y = 392
SPLIT = (300, 392)
DRAG_EVERY, DRAG_FRAMES = 240, 180
FIRST_DRAG, LAST_DRAG = 150, 3600
BRANCH_DRAGS = {630: -100, 1110: 100, 1590: -100}  # frame: screen dy of the drag at the split


def drag(frames, start, a, b, count):
    for i in range(count + 1):
        t = i / count
        frames.append({"frame": start + i, "touches": [
            {"id": 0, "position": [round(a[0] + (b[0] - a[0]) * t), round(a[1] + (b[1] - a[1]) * t)]}]})
    frames.append({"frame": start + count + 1, "touches": []})


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../assets")
    frames = []
    for start in range(FIRST_DRAG, LAST_DRAG, DRAG_EVERY):
        if start in BRANCH_DRAGS:
            drag(frames, start, SPLIT, (SPLIT[0] + 70, SPLIT[1] + BRANCH_DRAGS[start]), 20)
            start += 30
            drag(frames, start, (150, LINE_Y), (300, LINE_Y), 30)
        else:
            drag(frames, start, (150, LINE_Y), (1050, LINE_Y), DRAG_FRAMES)
    with open(os.path.join(root, "input/canals_play.json"), "w") as f:
        json.dump({"touchSupported": True, "mousePresent": False, "frames": frames}, f)
        f.write("\n")


if __name__ == "__main__":
    main()
