#!/usr/bin/env python3
"""Draws the particle picture: a small soft white dot whose alpha fades smoothly from its centre
to its edge, tinted by the particle system's start colour.

Standard library only and deterministic, so running it again writes the same bytes:

    scripts/content/make_particles.py [asset folder]   # default: assets/

It writes sprites/particle_dot.png (32 x 32) and sprites/particle_dot.sprite.json (32 pixels
per unit, pivot at the centre).
"""
import json
import os
import sys

from canvas import smoothstep
from png_file import write_png

SIZE = 32
RADIUS = 15.0  # pixels to where the dot has faded out


def pixel(x, y):
    c = (SIZE - 1) / 2.0
    d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
    # Solid in the inner third, then a smooth fade to nothing at the radius.
    alpha = 1.0 - smoothstep(RADIUS / 3.0, RADIUS, d)
    return [255, 255, 255, round(255 * alpha)]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    rows = [sum((pixel(x, y) for x in range(SIZE)), []) for y in range(SIZE)]
    write_png(os.path.join(root, "sprites", "particle_dot.png"), SIZE, SIZE, rows)
    sprite = {"texture": "sprites/particle_dot.png", "rect": [0, 0, SIZE, SIZE], "pivot": [0.5, 0.5],
              "pixelsPerUnit": SIZE}
    with open(os.path.join(root, "sprites", "particle_dot.sprite.json"), "w") as f:
        json.dump(sprite, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
