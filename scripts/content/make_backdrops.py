#!/usr/bin/env python3
"""Draws the three ground backdrops, one per place: a meadow with paths and flowers, a beach with
sea, waves and shells, and a playground with soft ground, a sandpit, a slide and swings.

Standard library only and deterministic (one fixed seed per picture), so running it again writes
the same bytes:

    scripts/content/make_backdrops.py [asset folder]   # default: assets/

Each picture is the ground seen from straight above, 16 x 12 world units at 48 pixels per unit
(768 x 576, RGB), its centre on the world origin: laid flat on the ground under the tilted game
camera it covers the playground camera's whole view (about 14.2 x 11.3 units of ground). It writes
sprites/backdrop_<place>.png and sprites/backdrop_<place>.sprite.json.

For the meadow and the beach it also writes the level list's picture of that level,
sprites/level_<place>.png (.sprite.json): the backdrop's middle in 16:9, at half size, with a few
kids' heads on it.
"""
import json
import math
import os
import random
import sys

from canvas import (Canvas, ValueNoise, capsule, circle, ellipse, grow, mix, polyline, rounded_box, smoothstep,
                    star)
from png_file import write_png

PIXELS_PER_UNIT = 48
WIDTH_UNITS, HEIGHT_UNITS = 16, 12
WIDTH, HEIGHT = WIDTH_UNITS * PIXELS_PER_UNIT, HEIGHT_UNITS * PIXELS_PER_UNIT


def at(x, y):
    """World units on the ground (the origin in the middle, +y away from the camera) to pixels."""
    return (x + WIDTH_UNITS / 2) * PIXELS_PER_UNIT, (HEIGHT_UNITS / 2 - y) * PIXELS_PER_UNIT


def units(v):
    return v * PIXELS_PER_UNIT


def speckled(base, noise, amount):
    """A colour function: base lightened and darkened a little by fine noise."""
    def color(x, y):
        k = (noise.value(x, y) - 0.5) * amount
        return tuple(c + k for c in base)
    return color


# ---- the meadow ----

def meadow():
    rng = random.Random(1701)
    broad, mid, fine = ValueNoise(11, 110), ValueNoise(12, 26), ValueNoise(13, 4)
    light, deep = (158, 212, 112), (112, 182, 92)
    c = Canvas(WIDTH, HEIGHT)
    c.shade(lambda x, y: tuple(v + (fine.value(x, y) - 0.5) * 14 + (mid.value(x, y) - 0.5) * 10
                               for v in mix(light, deep, smoothstep(0.3, 0.75, broad.value(x, y)))))

    # Darker tufts of grass, then the paths: one winding across, one climbing from it to the top.
    for _ in range(160):
        x, y = rng.random() * WIDTH, rng.random() * HEIGHT
        c.paint(ellipse(x, y, 4 + rng.random() * 6, 2 + rng.random() * 3), (96, 166, 82), alpha=0.35, soft=3)
    across = [at(-9 + i * 0.5, -1.6 + 1.1 * math.sin(i * 0.33) + 0.3 * math.sin(i * 0.9)) for i in range(37)]
    up = [at(1.2 + 0.9 * math.sin(k * 0.5) + k * 0.12, -0.9 + k * 0.5) for k in range(16)]
    sand = speckled((236, 214, 164), fine, 22)
    for path in (across, up):
        c.paint(grow(polyline(path, units(0.42)), units(0.08)), (196, 176, 126), alpha=0.7, soft=4)
    for path in (across, up):
        c.paint(polyline(path, units(0.42)), sand, soft=3)
    for path in (across, up):
        for i in range(0, len(path) - 1, 2):
            x, y = path[i]
            c.paint(circle(x + (rng.random() - 0.5) * 14, y + (rng.random() - 0.5) * 10, 1.8 + rng.random() * 1.5),
                    (206, 184, 140), alpha=0.8)

    near_path = [polyline(path, units(0.62))[0] for path in (across, up)]
    petals = [(255, 255, 250), (255, 176, 206), (200, 170, 240), (255, 226, 92), (160, 206, 255)]
    placed = 0
    while placed < 150:
        x, y = rng.random() * WIDTH, rng.random() * HEIGHT
        if min(d(x, y) for d in near_path) < 0:
            continue
        placed += 1
        color = petals[int(rng.random() * len(petals))]
        size = 2.6 + rng.random() * 1.6
        turn = rng.random() * math.pi
        for k in range(5):
            a = turn + k * 2 * math.pi / 5
            c.paint(circle(x + math.cos(a) * size, y + math.sin(a) * size * 0.8, size), (80, 130, 70), alpha=0.5)
        for k in range(5):
            a = turn + k * 2 * math.pi / 5
            c.paint(circle(x + math.cos(a) * size, y + math.sin(a) * size * 0.8, size * 0.85), color)
        c.paint(circle(x, y, size * 0.7), (255, 196, 60) if color != (255, 226, 92) else (240, 130, 60))
    return c


# ---- the beach ----

def beach():
    rng = random.Random(2203)
    broad, fine, ripple = ValueNoise(21, 90), ValueNoise(22, 3), ValueNoise(23, 30)

    def shore(x):  # world y of the water's edge at pixel column x
        return 3.35 + 0.22 * math.sin(x / 61.0) + 0.12 * math.sin(x / 23.0 + 1.3)

    def ground(x, y):
        wy = HEIGHT_UNITS / 2 - y / PIXELS_PER_UNIT
        edge = shore(x)
        if wy > edge:  # the sea: shallow and light at the edge, deeper and bluer away from it
            depth = smoothstep(0.0, 2.4, wy - edge)
            base = mix((134, 222, 222), (74, 168, 214), depth)
            k = (broad.value(x, y) - 0.5) * 18 + (ripple.value(x * 0.5, y * 2) - 0.5) * 12
            return tuple(v + k for v in base)
        wet = smoothstep(0.55, 0.0, edge - wy)  # darker, wet sand near the water
        base = mix((248, 228, 182), (222, 196, 150), wet)
        k = (fine.value(x, y) - 0.5) * 20 + (broad.value(x, y) - 0.5) * 14
        return tuple(v + k for v in base)

    c = Canvas(WIDTH, HEIGHT)
    c.shade(ground)
    # Foam along the edge, and soft wave crests further out.
    foam = [(x, at(0, shore(x))[1]) for x in range(-8, WIDTH + 9, 8)]
    c.paint(polyline(foam, 4.5), (255, 255, 255), alpha=0.85, soft=3)
    for row in range(3):
        for k in range(5):
            x0 = rng.random() * WIDTH
            crest = [(x0 + i * 6, at(0, shore(x0 + i * 6) + 0.55 + row * 0.75)[1] + 4 * math.sin(i * 0.4))
                     for i in range(16)]
            c.paint(polyline(crest, 2.2), (230, 250, 250), alpha=0.55, soft=2)
    # Little ridges the sea left in the sand.
    for _ in range(40):
        x, y = rng.random() * WIDTH, at(0, -6 + rng.random() * 9)[1]
        c.paint(capsule(x, y, x + 14 + rng.random() * 14, y + (rng.random() - 0.5) * 4, 1.4), (230, 206, 160),
                alpha=0.6, soft=2)

    def clear_of_water(x, y):
        return HEIGHT_UNITS / 2 - y / PIXELS_PER_UNIT < shore(x) - 0.4

    shells = [(255, 214, 196), (255, 240, 226), (250, 190, 170), (236, 220, 250)]
    made = 0
    while made < 18:
        x, y = rng.random() * WIDTH, rng.random() * HEIGHT
        if not clear_of_water(x, y):
            continue
        made += 1
        color = shells[int(rng.random() * len(shells))]
        r = 5 + rng.random() * 3
        c.paint(ellipse(x, y + 1.5, r * 1.1, r * 0.9), (200, 170, 130), alpha=0.5, soft=2)  # its shadow
        c.paint(ellipse(x, y, r, r * 0.85), color)
        for k in (-2, -1, 0, 1, 2):  # a scallop's ribs fan out from its hinge
            a = math.pi / 2 + k * 0.38
            c.paint(capsule(x, y + r * 0.8, x + math.cos(a) * r * 0.9, y + r * 0.8 - math.sin(a) * r * 1.5, 0.7),
                    tuple(v * 0.85 for v in color), alpha=0.8)
    made = 0
    while made < 4:
        x, y = rng.random() * WIDTH, rng.random() * HEIGHT
        if not clear_of_water(x, y):
            continue
        made += 1
        turn = rng.random() * math.pi
        c.paint(grow(star(x, y, 11, 4.5, turn), 1.5), (210, 110, 80), soft=1.5)
        c.paint(star(x, y, 11, 4.5, turn), (255, 150, 100))
        c.paint(circle(x, y, 2), (255, 196, 150))
    for _ in range(20):  # pebbles
        x, y = rng.random() * WIDTH, rng.random() * HEIGHT
        if clear_of_water(x, y):
            c.paint(ellipse(x, y, 2.5 + rng.random() * 2, 2 + rng.random() * 1.5), (196, 184, 170), alpha=0.9)
    return c


# ---- the playground ----

def playground():
    rng = random.Random(3307)
    broad, fine, dots = ValueNoise(31, 100), ValueNoise(32, 4), ValueNoise(33, 2)
    c = Canvas(WIDTH, HEIGHT)
    c.shade(lambda x, y: tuple(v + (fine.value(x, y) - 0.5) * 14 for v in
                               mix((150, 206, 112), (118, 186, 96), smoothstep(0.3, 0.7, broad.value(x, y)))))

    # The soft rubber ground where the kids play, speckled like the real thing.
    x0, y0 = at(-7.3, 5.1)
    x1, y1 = at(7.3, -6.0)
    soft_ground = rounded_box((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, units(1.0))

    def rubber(x, y):
        k = (fine.value(x, y) - 0.5) * 12 + (broad.value(x, y) - 0.5) * 10
        base = (150, 210, 196)
        if dots.value(x, y) > 0.9:
            base = (196, 232, 216)
        elif dots.value(x + 300, y) > 0.9:
            base = (132, 192, 180)
        return tuple(v + k for v in base)

    c.paint(grow(soft_ground, 5), (236, 226, 200), soft=2)
    c.paint(soft_ground, rubber, soft=2)

    # Stepping spots in the middle of the ground.
    spots = [(255, 150, 150), (255, 214, 100), (150, 196, 255), (196, 160, 240)]
    for i in range(6):
        x, y = at(-4.2 + i * 1.05, -3.5 + 0.5 * math.sin(i * 1.3))
        c.paint(ellipse(x, y, units(0.34), units(0.34)), spots[i % len(spots)], alpha=0.85, soft=2)

    # The sandpit, bottom right: a wooden frame, sand, a bucket and a spade.
    cx, cy = at(4.3, -3.6)
    wood = speckled((196, 140, 90), fine, 20)
    sand = speckled((246, 222, 164), fine, 24)
    c.paint(grow(rounded_box(cx, cy, units(2.0), units(1.3), units(0.35)), 3), (120, 84, 60), soft=2)
    c.paint(rounded_box(cx, cy, units(2.0), units(1.3), units(0.35)), wood)
    c.paint(rounded_box(cx, cy, units(1.72), units(1.02), units(0.2)), sand)
    for _ in range(12):
        x, y = cx + (rng.random() - 0.5) * units(3.2), cy + (rng.random() - 0.5) * units(1.8)
        c.paint(ellipse(x, y, 6 + rng.random() * 8, 3 + rng.random() * 3), (226, 200, 146), alpha=0.5, soft=3)
    bx, by = cx - units(0.8), cy - units(0.2)
    c.paint(grow(circle(bx, by, units(0.28)), 2), (150, 40, 50))
    c.paint(circle(bx, by, units(0.28)), (240, 80, 90))
    c.paint(circle(bx, by, units(0.18)), (200, 56, 70))
    c.paint(capsule(cx + units(0.5), cy + units(0.4), cx + units(1.1), cy + units(0.1), 2.5), (60, 130, 220))
    c.paint(ellipse(cx + units(1.2), cy + units(0.06), 7, 5), (60, 130, 220))

    # The slide, top left: a ladder up to a platform and the chute down to a soft landing.
    lx, ly = at(-5.2, 3.6)
    for side in (-1, 1):
        c.paint(capsule(lx + side * 12, ly - units(0.9), lx + side * 12, ly + units(0.3), 3.5), (120, 84, 60))
    for k in range(5):
        y = ly - units(0.8) + k * units(0.25)
        c.paint(capsule(lx - 12, y, lx + 12, y, 2.2), (196, 140, 90))
    px, py = lx, ly - units(1.2)
    c.paint(grow(rounded_box(px, py, units(0.55), units(0.45), 6), 3), (120, 84, 60), soft=2)
    c.paint(rounded_box(px, py, units(0.55), units(0.45), 6), wood)
    ex, ey = at(-2.6, 2.0)
    c.paint(ellipse(ex + units(0.2), ey + 6, units(0.8), units(0.45)), (226, 206, 160), alpha=0.8, soft=4)
    c.paint(grow(capsule(px + units(0.3), py, ex, ey, units(0.42)), 3), (200, 70, 60), soft=2)
    c.paint(capsule(px + units(0.3), py, ex, ey, units(0.42)), (252, 196, 72))
    c.paint(capsule(px + units(0.3), py, ex, ey, units(0.2)), (255, 232, 150))

    # The swings, top right: the beam on its posts and two seats with the trodden ground below.
    sy = at(0, 3.55)[1]
    left, right = at(2.2, 0)[0], at(6.2, 0)[0]
    for x in (left + units(1.0), right - units(1.0)):
        c.paint(ellipse(x, sy + units(0.35), units(0.55), units(0.38)), (214, 196, 156), alpha=0.85, soft=5)
    for x in (left, right):
        c.paint(grow(circle(x, sy, 9), 2.5), (40, 70, 130))
        c.paint(circle(x, sy, 9), (80, 140, 230))
    c.paint(grow(capsule(left, sy, right, sy, 5), 2.5), (40, 70, 130))
    c.paint(capsule(left, sy, right, sy, 5), (110, 168, 240))
    for x, color in ((left + units(1.0), (240, 80, 90)), (right - units(1.0), (255, 200, 60))):
        c.paint(grow(rounded_box(x, sy + units(0.35), units(0.4), units(0.16), 5), 2.5), (90, 60, 60))
        c.paint(rounded_box(x, sy + units(0.35), units(0.4), units(0.16), 5), color)
        for side in (-1, 1):
            c.paint(capsule(x + side * units(0.35), sy, x + side * units(0.35), sy + units(0.3), 1.2), (90, 90, 100))
    return c


LEVEL_W, LEVEL_H = 384, 216  # 16:9, the list item's shape
KID_COLORS = [(231, 76, 60), (46, 204, 113), (52, 152, 219), (241, 196, 15), (155, 89, 182)]


def list_picture(ground, kids_layout):
    """The backdrop's middle 768 x 432 pixels averaged down 2 x 2, with kids' heads seen from above."""
    top = (HEIGHT - 2 * LEVEL_H) // 2
    c = Canvas(LEVEL_W, LEVEL_H)
    for y in range(LEVEL_H):
        row = []
        for x in range(LEVEL_W):
            quad = [ground.px[top + 2 * y + j][2 * x + i] for j in (0, 1) for i in (0, 1)]
            row.append(tuple(sum(p[k] for p in quad) / 4 for k in range(3)) + (1.0,))
        c.px[y] = row
    rng = random.Random(kids_layout)
    for i in range(7):
        x, y = 40 + rng.random() * (LEVEL_W - 80), 40 + rng.random() * (LEVEL_H - 80)
        c.paint(circle(x + 2, y + 3, 13), (40, 40, 40), alpha=0.25, soft=3)
        c.paint(circle(x, y, 12), (70, 50, 50))
        c.paint(circle(x, y, 10), KID_COLORS[i % len(KID_COLORS)])
        c.paint(circle(x - 3, y - 3, 4), (255, 255, 255), alpha=0.35, soft=2)
    return c


def write_sprite(root, name, picture, width, height, pixels_per_unit):
    png = f"sprites/{name}.png"
    write_png(os.path.join(root, png), width, height, picture.rows(3), channels=3, filtered=True)
    sprite = {"texture": png, "rect": [0, 0, width, height], "pivot": [0.5, 0.5], "pixelsPerUnit": pixels_per_unit}
    with open(os.path.join(root, "sprites", f"{name}.sprite.json"), "w") as f:
        json.dump(sprite, f, indent=1)
        f.write("\n")


# --- Music level ---

def music():
    """A warm lawn with a round, pale stage mat in the middle and a few painted notes at its rim."""
    rng = random.Random(4242)
    broad, fine = ValueNoise(31, 120), ValueNoise(32, 4)
    light, deep = (170, 214, 120), (128, 186, 98)
    c = Canvas(WIDTH, HEIGHT)
    c.shade(lambda x, y: tuple(v + (fine.value(x, y) - 0.5) * 12
                               for v in mix(light, deep, smoothstep(0.3, 0.75, broad.value(x, y)))))
    for _ in range(120):
        x, y = rng.random() * WIDTH, rng.random() * HEIGHT
        c.paint(ellipse(x, y, 4 + rng.random() * 5, 2 + rng.random() * 3), (108, 170, 88), alpha=0.3, soft=3)
    cx, cy = at(0, 0.2)
    c.paint(ellipse(cx, cy, units(5.6), units(3.6)), (226, 206, 160), alpha=0.9, soft=6)
    c.paint(ellipse(cx, cy, units(5.2), units(3.25)), (240, 224, 184), alpha=0.9, soft=6)
    for i in range(9):
        a = 2 * math.pi * i / 9 + 0.3
        x, y = cx + units(6.6) * math.cos(a), cy + units(4.5) * math.sin(a)
        color = KID_COLORS[i % len(KID_COLORS)]
        c.paint(ellipse(x, y + 10, 11, 8), color, alpha=0.85, soft=2)
        c.paint(capsule(x + 10, y + 8, x + 10, y - 22, 2.5), color, alpha=0.85, soft=1.5)
    return c

# --- end Music level ---


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    os.makedirs(os.path.join(root, "sprites"), exist_ok=True)
    for name, draw in (("meadow", meadow), ("beach", beach), ("playground", playground), ("music", music)):
        picture = draw()
        write_sprite(root, f"backdrop_{name}", picture, WIDTH, HEIGHT, PIXELS_PER_UNIT)
        if name != "playground":
            write_sprite(root, f"level_{name}", list_picture(picture, len(name)), LEVEL_W, LEVEL_H, 100)


if __name__ == "__main__":
    main()
