#!/usr/bin/env python3
"""Draws the decorations of the pond level's brooks: a chevron painted on the water, pointing up,
that the scene turns to point the way its brook runs (AngleFromStreamDir).

Standard library only and deterministic, so running it again writes the same bytes:

    scripts/content/make_streams.py [asset folder]   # default: assets/

It writes sprites/stream_arrow.png and sprites/stream_arrow.sprite.json (64 x 64 pixels at 96 per
unit, pivot in the middle).
"""
import json
import os
import sys

from canvas import Canvas, capsule
from png_file import write_png

SIZE, PIXELS_PER_UNIT = 64, 96


def arrow():
    """Two strokes meeting at the top, soft white over a darker rim, as foam on the water."""
    c = Canvas(SIZE, SIZE)
    tip, left, right = (32, 14), (12, 40), (52, 40)
    for a, b in ((left, tip), (right, tip)):
        c.paint(capsule(a[0], a[1] + 2, b[0], b[1] + 2, 7.5), (60, 120, 160), alpha=0.35, soft=3)
    for a, b in ((left, tip), (right, tip)):
        c.paint(capsule(a[0], a[1], b[0], b[1], 5.5), (250, 255, 255), alpha=0.9, soft=1.5)
    return c


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    os.makedirs(os.path.join(root, "sprites"), exist_ok=True)
    png = "sprites/stream_arrow.png"
    write_png(os.path.join(root, png), SIZE, SIZE, arrow().rows(4), channels=4, filtered=True)
    sprite = {"texture": png, "rect": [0, 0, SIZE, SIZE], "pivot": [0.5, 0.5], "pixelsPerUnit": PIXELS_PER_UNIT}
    with open(os.path.join(root, "sprites", "stream_arrow.sprite.json"), "w") as f:
        json.dump(sprite, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
