#!/usr/bin/env python3
"""Draws a soft white disc with a darker rim, tinted by sprite renderers (the input demo's
buttons-to-touch and finger markers).

Standard library only and deterministic, so running it again writes the same bytes:

    scripts/content/make_disc.py [asset folder]   # default: assets/

It writes sprites/disc.png (64 x 64) and sprites/disc.sprite.json (64 pixels per unit: one world
unit across, pivot at the centre).
"""
import json
import math
import os
import sys

from png_file import write_png

SIZE = 64
RADIUS = 30.0   # pixels
RIM = 4.0       # pixels of darker rim inside the edge


def pixel(x, y):
    c = (SIZE - 1) / 2.0
    d = math.hypot(x - c, y - c)
    alpha = min(1.0, max(0.0, RADIUS - d + 0.5))          # one pixel of smooth edge
    shade = 0.8 if d > RADIUS - RIM else 1.0                # the rim is a little darker
    v = round(255 * shade)
    return [v, v, v, round(255 * alpha)]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    rows = [sum((pixel(x, y) for x in range(SIZE)), []) for y in range(SIZE)]
    write_png(os.path.join(root, "sprites", "disc.png"), SIZE, SIZE, rows)
    sprite = {"texture": "sprites/disc.png", "rect": [0, 0, SIZE, SIZE], "pivot": [0.5, 0.5], "pixelsPerUnit": SIZE}
    with open(os.path.join(root, "sprites", "disc.sprite.json"), "w") as f:
        json.dump(sprite, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
