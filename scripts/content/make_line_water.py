#!/usr/bin/env python3
"""Draws the water texture of line meshes: a friendly light blue, brighter along the middle, with
soft lengthwise ripples that repeat seamlessly along the line.

Standard library only and deterministic, so running it again writes the same bytes:

    scripts/content/make_line_water.py [asset folder]   # default: assets/

It writes sprites/line_water.png (128 x 32). x runs along the line (one repeat of the soft-edge
material's tileLength), y across it: row 0 is one edge (v = 0), the last row the other.
"""
import math
import os
import sys

from png_file import write_png

WIDTH, HEIGHT = 128, 32
DEEP = (0.25, 0.55, 0.90)     # near the banks
SHALLOW = (0.55, 0.82, 1.00)  # along the middle
GLINT = (0.92, 0.97, 1.00)    # the ripple crests


def pixel(x, y):
    u = x / WIDTH                      # 0..1 along, wrapping
    v = (y + 0.5) / HEIGHT             # 0..1 across
    middle = 1.0 - abs(v - 0.5) * 2.0  # 1 in the middle, 0 at the edges
    # Whole numbers of waves per repeat keep the seam invisible.
    ripple = 0.5 + 0.25 * math.sin(2 * math.pi * (2 * u + 1.5 * v)) + 0.25 * math.sin(2 * math.pi * (3 * u - v))
    crest = max(0.0, ripple - 0.72) / 0.28 * middle
    rgb = []
    for deep, shallow, glint in zip(DEEP, SHALLOW, GLINT):
        c = deep + (shallow - deep) * middle ** 0.7
        c = c + (glint - c) * crest
        rgb.append(round(255 * c))
    return rgb + [255]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    rows = [sum((pixel(x, y) for x in range(WIDTH)), []) for y in range(HEIGHT)]
    write_png(os.path.join(root, "sprites", "line_water.png"), WIDTH, HEIGHT, rows)


if __name__ == "__main__":
    main()
