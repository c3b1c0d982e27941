#!/usr/bin/env python3
"""Draws the beach's toys: the flock's beach ball and the stir's wooden spoon.

Standard library only and deterministic, so running it again writes the same bytes:

    scripts/content/make_toys.py [asset folder]   # default: assets/

It writes, at 64 pixels per world unit:
- sprites/beach_ball.png and .sprite.json (64 x 90, pivot at the centre): a ball of six
  coloured and white panels meeting at a white cap, lit from the top left, drawn taller so that
  lying on the tilted ground it shows round;
- sprites/stir_spoon.png and .sprite.json (48 x 112, pivot where the spoon meets the water): a
  wooden spoon standing in the water, leaning a little, with rings on the water round it.
"""
import json
import math
import os
import sys

from canvas import Canvas, capsule, circle, ellipse, grow, mix
from png_file import write_png

PIXELS_PER_UNIT = 64
OUTLINE = (58, 44, 60)
PANELS = [(238, 64, 56), (255, 255, 255), (252, 200, 40), (255, 255, 255), (44, 120, 230), (255, 255, 255)]
WOOD, WOOD_DARK = (214, 160, 96), (170, 116, 62)
WATER_RING = (240, 250, 255)
VIEW_Y = 0.70710677  # the ground is seen at an angle: view height = ground height x VIEW_Y


def write_sprite(root, name, canvas, pivot):
    write_png(os.path.join(root, "sprites", name + ".png"), canvas.width, canvas.height, canvas.rows(),
              filtered=True)
    sprite = {"texture": f"sprites/{name}.png", "rect": [0, 0, canvas.width, canvas.height],
              "pivot": list(pivot), "pixelsPerUnit": PIXELS_PER_UNIT}
    with open(os.path.join(root, "sprites", name + ".sprite.json"), "w") as f:
        json.dump(sprite, f, indent=1)
        f.write("\n")


def ball_colour(x, y, cx, cy, r):
    """The panel colour at a pixel of the ball, shaded: the pixel is taken back onto the sphere
    (x right, y down, z toward the viewer); the picture is VIEW_Y times taller than wide."""
    nx, ny = (x - cx) / r, (y - cy) * VIEW_Y / r
    nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
    # The pole points up and toward the viewer; its latitude and longitude pick cap and panel.
    tip = math.radians(40)
    up = -ny * math.cos(tip) + nz * math.sin(tip)     # along the pole
    side = ny * math.sin(tip) + nz * math.cos(tip)    # across it, toward the viewer
    if up > 0.94:
        base = (255, 255, 255)
    else:
        longitude = math.atan2(side, nx) + math.pi
        base = PANELS[int(longitude / (2 * math.pi) * len(PANELS) + 0.25) % len(PANELS)]
    light = max(0.0, -0.45 * nx - 0.55 * ny + 0.7 * nz)
    shaded = mix(base, (70, 50, 80), 0.3 * (1 - light))
    highlight = max(0.0, 1 - math.hypot(nx + 0.38, ny + 0.42) / 0.22)
    return mix(shaded, (255, 255, 255), 0.8 * highlight)


def beach_ball():
    # Lying on the ground, the picture is foreshortened by the tilted view: drawn taller by the
    # same factor, the ball shows round.
    c = Canvas(64, 90)
    cx, cy = 32.0, 45.0
    r = 28.5
    c.paint(ellipse(cx, cy, r + 1.6, (r + 1.6) / VIEW_Y), OUTLINE)

    # Four samples a pixel, so the panels' edges are smooth.
    def colour(x, y):
        samples = [ball_colour(x + dx, y + dy, cx, cy, r) for dx in (-0.25, 0.25) for dy in (-0.25, 0.25)]
        return tuple(sum(s[k] for s in samples) / 4 for k in range(3))
    c.paint(ellipse(cx, cy, r, r / VIEW_Y), colour)
    return c


def band(outer, inner):
    """The ring between two shapes: inside outer and outside inner."""
    return (lambda x, y: max(outer[0](x, y), -inner[0](x, y))), outer[1]


def stir_spoon():
    w, h = 48, 112
    c = Canvas(w, h)
    foot = (24.0, 96.0)  # where the spoon goes into the water: the pivot
    # Rings on the water round the spoon, flattened by the view, then the spoon over them.
    for rx, alpha in ((20.0, 0.45), (13.0, 0.7)):
        c.paint(band(ellipse(foot[0], foot[1], rx, rx * 0.45), ellipse(foot[0], foot[1], rx - 2.2, rx * 0.45 - 1.6)),
                WATER_RING, alpha=alpha)
    top = (31.0, 8.0)  # the handle's end, leaning to the right
    bowl = (foot[0] - 1.0, foot[1] - 12.0)
    handle = capsule(top[0], top[1], bowl[0], bowl[1], 3.6)
    head = ellipse(bowl[0], bowl[1] + 2.0, 8.0, 11.0)
    for shape in (handle, head):
        c.paint(grow(shape, 1.6), OUTLINE)
    c.paint(handle, lambda x, y: mix(WOOD, WOOD_DARK, max(0.0, min(1.0, (x - top[0] + 2) / 5))))
    c.paint(head, lambda x, y: mix(WOOD, WOOD_DARK, max(0.0, min(1.0, (x - bowl[0] + 3) / 9))))
    # The bowl's hollow and a light streak down the handle: it reads as a spoon, not a stick.
    c.paint(ellipse(bowl[0] - 0.5, bowl[1] + 1.0, 5.0, 7.5), WOOD_DARK, alpha=0.55)
    c.paint(capsule(top[0] - 1.5, top[1] + 3, bowl[0] - 1.5, bowl[1] - 12, 0.9), (240, 200, 140), alpha=0.8)
    # The water laps over the spoon's foot: the front half of a ring of water drawn again on top.
    front = ellipse(foot[0], foot[1] + 1.0, 11.0, 4.2)
    c.paint(((lambda x, y: max(front[0](x, y), foot[1] + 1.0 - y)), front[1]), (150, 200, 240), alpha=0.75)
    return c, (foot[0] / w, 1 - foot[1] / h)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    os.makedirs(os.path.join(root, "sprites"), exist_ok=True)
    write_sprite(root, "beach_ball", beach_ball(), (0.5, 0.5))
    spoon, pivot = stir_spoon()
    write_sprite(root, "stir_spoon", spoon, (round(pivot[0], 6), round(pivot[1], 6)))


if __name__ == "__main__":
    main()
