#!/usr/bin/env python3
"""Draws a small flower seen from above: five round petals about a yellow heart, for the meadow's
field scene.

Standard library only and deterministic, so running it again writes the same bytes:

    scripts/content/make_flower.py [asset folder]   # default: assets/

It writes sprites/flower_<colour>.png (48 x 48) and their sprite files (80 pixels per unit: 0.6
world units across, pivot at the centre) for each petal colour.
"""
import json
import math
import os
import sys

from canvas import Canvas, circle
from png_file import write_png

SIZE = 48
PETALS = 5
PETAL_COLORS = {"white": (250, 248, 240), "pink": (246, 150, 190), "blue": (130, 170, 245)}
HEART = (250, 205, 60)


def flower(petal):
    canvas = Canvas(SIZE, SIZE)
    c = SIZE / 2
    darker = tuple(round(v * 0.82) for v in petal)
    for i in range(PETALS):
        a = 2 * math.pi * i / PETALS - math.pi / 2
        x, y = c + 11 * math.cos(a), c + 11 * math.sin(a)
        canvas.paint(circle(x, y, 10), darker)   # a darker rim round each petal
        canvas.paint(circle(x, y, 8.5), petal)
    canvas.paint(circle(c, c, 7), (225, 160, 40))
    canvas.paint(circle(c - 1, c - 1, 5), HEART)
    return canvas


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for name, petal in PETAL_COLORS.items():
        write_png(os.path.join(root, "sprites", f"flower_{name}.png"), SIZE, SIZE, flower(petal).rows())
        sprite = {"texture": f"sprites/flower_{name}.png", "rect": [0, 0, SIZE, SIZE], "pivot": [0.5, 0.5],
                  "pixelsPerUnit": 80}
        with open(os.path.join(root, "sprites", f"flower_{name}.sprite.json"), "w") as f:
            json.dump(sprite, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
