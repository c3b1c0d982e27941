#!/usr/bin/env python3
"""Draws the ground backdrops, one per place: a meadow with paths and flowers, a beach with sea,
waves and shells, a playground with soft ground, a sandpit, a slide and swings, a paved town
square with lawns and flower tubs for the canals, a wall of soft bricks for the squeeze holes,
a pond's floor seen through its water for the divers, a pond's bank with two brooks across it,
the pond's water, and a nursery's wooden floor with a rug and five sleeping mats for naptime.

Standard library only and deterministic (one fixed seed per picture), so running it again writes
the same bytes:

    scripts/content/make_backdrops.py [asset folder]   # default: assets/

Each picture is the ground seen from straight above, 20 x 16 world units at 48 pixels per unit
(960 x 768, RGB), its centre on the world origin: laid flat on the ground under the tilted game
camera it covers the camera's whole view at zoom 1 on every screen from 4:3 (14.2 x 15.1 units of
ground, the camera seeing farther to keep the 16:9 width) to 21:9 (18.7 x 11.3) and a little wider. It writes
sprites/backdrop_<place>.png and sprites/backdrop_<place>.sprite.json.

For the meadow, the beach, the canals, the wall, the dive pond and the pond it also writes the level list's picture of that level,
sprites/level_<place>.png (.sprite.json): the backdrop's middle in 16:9, at half size, with a few
kids' heads on it.
"""
import json
import math
import os
import random
import sys

from canvas import (Canvas, ValueNoise, capsule, circle, ellipse, grow, mix, polyline, rounded_box, smoothstep,
                    star, triangle)
from png_file import write_png

PIXELS_PER_UNIT = 48
WIDTH_UNITS, HEIGHT_UNITS = 20, 16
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


# ---- the pond ----

# The ground y of the two brooks the pond level's runners follow (make_levels.py's STREAM_LANES).
POND_BROOKS = (1.1, -1.4)
POND_BROOK_HALF_WIDTH = 0.55
POND_SHORE = 3.9  # ground y of the pond's near edge


def pond():
    rng = random.Random(4801)
    broad, mid, fine, ripple = ValueNoise(41, 110), ValueNoise(42, 26), ValueNoise(43, 4), ValueNoise(44, 30)
    light, deep = (164, 214, 118), (118, 186, 96)

    def shore(x):  # ground y of the pond's edge at pixel column x
        return POND_SHORE + 0.25 * math.sin(x / 57.0) + 0.1 * math.sin(x / 19.0 + 0.7)

    def ground(x, y):
        wy = HEIGHT_UNITS / 2 - y / PIXELS_PER_UNIT
        if wy > shore(x):  # the pond: light at its edge, deeper green-blue further in
            depth = smoothstep(0.0, 1.6, wy - shore(x))
            base = mix((140, 214, 210), (84, 170, 190), depth)
            k = (broad.value(x, y) - 0.5) * 16 + (ripple.value(x * 0.5, y * 2) - 0.5) * 12
            return tuple(v + k for v in base)
        grass = mix(light, deep, smoothstep(0.3, 0.75, broad.value(x, y)))
        return tuple(v + (fine.value(x, y) - 0.5) * 14 + (mid.value(x, y) - 0.5) * 10 for v in grass)

    c = Canvas(WIDTH, HEIGHT)
    c.shade(ground)
    for _ in range(140):  # tufts
        x, y = rng.random() * WIDTH, rng.random() * HEIGHT
        c.paint(ellipse(x, y, 4 + rng.random() * 6, 2 + rng.random() * 3), (100, 166, 84), alpha=0.35, soft=3)
    edge = [(x, at(0, shore(x))[1]) for x in range(-8, WIDTH + 9, 8)]
    c.paint(polyline(edge, 4), (120, 150, 90), alpha=0.6, soft=3)
    # The brooks: bands of shallow water with pebbly banks and ripples running along them.
    water = speckled((150, 214, 236), fine, 14)
    for by in POND_BROOKS:
        band = [at(-9 + i * 0.5, by + 0.06 * math.sin(i * 0.7)) for i in range(37)]
        c.paint(grow(polyline(band, units(POND_BROOK_HALF_WIDTH)), units(0.1)), (170, 150, 110), alpha=0.8, soft=4)
        c.paint(polyline(band, units(POND_BROOK_HALF_WIDTH)), water, soft=3)
        for _ in range(28):
            x = rng.random() * WIDTH
            y = at(0, by + (rng.random() - 0.5) * 1.4 * POND_BROOK_HALF_WIDTH)[1]
            c.paint(capsule(x, y, x + 10 + rng.random() * 12, y, 1.2), (236, 250, 255), alpha=0.7, soft=1.5)
        for side in (-1, 1):
            for _ in range(26):
                x = rng.random() * WIDTH
                y = at(0, by + side * (POND_BROOK_HALF_WIDTH + 0.05 + rng.random() * 0.08))[1]
                c.paint(ellipse(x, y, 2.5 + rng.random() * 2, 2 + rng.random() * 1.5), (190, 180, 164), alpha=0.9)
    # Lily pads on the pond and reeds along its edge.
    for _ in range(9):
        x = rng.random() * WIDTH
        y = at(0, shore(x) + 0.5 + rng.random() * 1.3)[1]
        r = 7 + rng.random() * 5
        c.paint(circle(x, y, r), (70, 150, 80))
        c.paint(triangle([(x, y), (x + r * 1.2, y - r * 0.35), (x + r * 1.2, y + r * 0.35)]), (120, 190, 200))
        if rng.random() < 0.4:
            c.paint(circle(x - r * 0.3, y - r * 0.2, r * 0.35), (255, 190, 220))
    for _ in range(30):
        x = rng.random() * WIDTH
        base = at(0, shore(x) - 0.05)[1]
        h = 10 + rng.random() * 14
        c.paint(capsule(x, base, x + (rng.random() - 0.5) * 6, base - h, 1.3), (80, 130, 60), alpha=0.9)
        if rng.random() < 0.5:
            c.paint(capsule(x, base - h, x, base - h - 5, 2.2), (140, 96, 60))
    return c


def pond_water():
    """The pond itself from above for its swimmers: water all over, lily pads and reeds round the edge."""
    rng = random.Random(4802)
    broad, ripple = ValueNoise(45, 110), ValueNoise(46, 30)

    def water(x, y):
        edge = min(x, WIDTH - x, y, HEIGHT - y) / PIXELS_PER_UNIT  # units from the picture's edge
        shallow = smoothstep(1.6, 0.0, edge)
        base = mix((84, 170, 196), (146, 214, 214), shallow)
        k = (broad.value(x, y) - 0.5) * 16 + (ripple.value(x * 0.5, y * 2) - 0.5) * 12
        return tuple(v + k for v in base)

    c = Canvas(WIDTH, HEIGHT)
    c.shade(water)
    for _ in range(60):  # glints on the surface
        x, y = rng.random() * WIDTH, rng.random() * HEIGHT
        c.paint(capsule(x, y, x + 8 + rng.random() * 12, y, 1.2), (220, 245, 250), alpha=0.5, soft=1.5)
    placed = 0
    while placed < 16:  # lily pads, kept to the margin so the middle stays open water
        x, y = rng.random() * WIDTH, rng.random() * HEIGHT
        if min(x, WIDTH - x) > units(1.8) and min(y, HEIGHT - y) > units(1.4):
            continue
        placed += 1
        r = 8 + rng.random() * 6
        c.paint(circle(x, y, r), (70, 150, 80))
        c.paint(triangle([(x, y), (x + r * 1.2, y - r * 0.35), (x + r * 1.2, y + r * 0.35)]), (100, 180, 196))
        if rng.random() < 0.4:
            c.paint(circle(x - r * 0.3, y - r * 0.2, r * 0.35), (255, 190, 220))
    for _ in range(40):  # reeds along the top and bottom edges
        x = rng.random() * WIDTH
        base = rng.choice([units(0.5), HEIGHT - units(0.2)])
        h = 12 + rng.random() * 14
        c.paint(capsule(x, base, x + (rng.random() - 0.5) * 6, base - h, 1.3), (80, 130, 60), alpha=0.9)
        if rng.random() < 0.5:
            c.paint(capsule(x, base - h, x, base - h - 5, 2.2), (140, 96, 60))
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


# ---- the canals ----

def canals():
    # A town square of warm paving stones, a strip of lawn along the top and the bottom and a few
    # flower tubs: the canals are drawn over it as water.
    rng = random.Random(4107)
    fine, broad = ValueNoise(41, 3), ValueNoise(42, 80)
    stone = units(1.0)

    def ground(x, y):
        wy = HEIGHT_UNITS / 2 - y / PIXELS_PER_UNIT
        k = (fine.value(x, y) - 0.5) * 14 + (broad.value(x, y) - 0.5) * 16
        if abs(wy) > 4.9:  # the lawn
            return tuple(v + k for v in (120, 190, 96))
        row = int(y // stone)
        sx = (x + (stone / 2 if row % 2 else 0)) % stone
        sy = y % stone
        joint = min(sx, stone - sx, sy, stone - sy) < 2.2
        base = (196, 178, 156) if joint else mix((232, 214, 186), (222, 200, 170), ((row * 7 + int(x // stone)) % 3) / 2)
        return tuple(v + k for v in base)

    c = Canvas(WIDTH, HEIGHT)
    c.shade(ground)
    for i in range(9):
        x, y = at(-7.2 + i * 1.8, 5.45 if i % 2 else -5.45)
        c.paint(circle(x, y, units(0.42)), (150, 96, 70))
        c.paint(circle(x, y, units(0.34)), (96, 150, 70))
        for k in range(5):
            a = k * 2 * math.pi / 5 + rng.random()
            c.paint(star(x + units(0.18) * math.cos(a), y + units(0.18) * math.sin(a), 6, 3),
                    KID_COLORS[(i + k) % len(KID_COLORS)])
    return c


def canals_with_water(ground):
    """The square with its canals painted in, for the level list: an inlet splitting round an
    island and merging again."""
    c = Canvas(WIDTH, HEIGHT)
    c.px = [list(row) for row in ground.px]
    upper = [at(-9, -0.5), at(-3.5, -0.5), at(-2.2, 2.0), at(0, 2.6), at(1.8, 2.0), at(3, -0.5), at(9, -0.5)]
    lower = [at(-3.5, -0.5), at(-2.2, -3.0), at(0, -3.4), at(1.8, -3.0), at(3, -0.5)]
    for line in (upper, lower):
        c.paint(polyline(line, units(0.55)), (70, 150, 210))
        c.paint(polyline(line, units(0.4)), (110, 196, 236))
    return c


# --- Wall level ---

def wall():
    # A friendly painted wall of soft bricks in staggered rows, the mortar light, a few bricks
    # a shade warmer or cooler, and a grassy strip along the bottom.
    rng = random.Random(3307)
    fine, broad = ValueNoise(31, 3), ValueNoise(32, 80)
    brick_w, brick_h, mortar = units(1.6), units(0.7), 4
    tints = [(rng.random() - 0.5) * 30 for _ in range(400)]

    def color(x, y):
        row = int(y // brick_h)
        shift = (brick_w / 2) * (row % 2)
        col = int((x + shift) // brick_w)
        bx, by = (x + shift) % brick_w, y % brick_h
        k = (fine.value(x, y) - 0.5) * 14 + (broad.value(x, y) - 0.5) * 12
        wy = HEIGHT_UNITS / 2 - y / PIXELS_PER_UNIT
        if wy < -4.6:  # grass at the foot of the wall
            return tuple(v + k for v in (132, 198, 104))
        if bx < mortar or by < mortar:
            return tuple(v + k * 0.5 for v in (238, 226, 206))
        tint = tints[(row * 37 + col) % len(tints)]
        return (226 + tint + k, 150 + tint * 0.6 + k, 126 + k)

    c = Canvas(WIDTH, HEIGHT)
    c.shade(color)
    return c

# --- end Wall level ---


# --- Holes level ---

def dive_pond():
    """The pond's floor seen through clear water: pale sand with pebbles and weed, light rippling
    over it, the water a little deeper (bluer) toward the top."""
    rng = random.Random(4711)
    broad, fine, caustic = ValueNoise(41, 120), ValueNoise(42, 5), ValueNoise(43, 22)

    def floor(x, y):
        deep = smoothstep(HEIGHT * 0.9, 0, y) * 0.45 + (broad.value(x, y) - 0.5) * 0.25
        base = mix((150, 214, 206), (70, 150, 196), max(0.0, min(1.0, deep)))
        light = smoothstep(0.62, 0.8, caustic.value(x + 0.3 * y, y)) * 26
        k = (fine.value(x, y) - 0.5) * 10
        return tuple(v + k + light for v in base)

    c = Canvas(WIDTH, HEIGHT)
    c.shade(floor)
    for _ in range(60):  # pebbles
        x, y, r = rng.random() * WIDTH, rng.random() * HEIGHT, 3 + rng.random() * 6
        c.paint(ellipse(x, y, r * 1.3, r), mix((120, 150, 150), (200, 210, 190), rng.random()), alpha=0.7)
    for _ in range(14):  # weed swaying up from the floor
        x, y = rng.random() * WIDTH, rng.random() * HEIGHT
        blade = [(x + 6 * math.sin(i * 0.7), y - i * 7) for i in range(8)]
        c.paint(polyline(blade, 2.6), (60, 150, 90), alpha=0.8, soft=2)
    return c

# --- end Holes level ---


LEVEL_W, LEVEL_H = 384, 216  # 16:9, the list item's shape
KID_COLORS = [(231, 76, 60), (46, 204, 113), (52, 152, 219), (241, 196, 15), (155, 89, 182)]


def list_picture(ground, kids_layout):
    """The backdrop's middle 768 x 432 pixels averaged down 2 x 2, with kids' heads seen from above."""
    top, left = (HEIGHT - 2 * LEVEL_H) // 2, (WIDTH - 2 * LEVEL_W) // 2
    c = Canvas(LEVEL_W, LEVEL_H)
    for y in range(LEVEL_H):
        row = []
        for x in range(LEVEL_W):
            quad = [ground.px[top + 2 * y + j][left + 2 * x + i] for j in (0, 1) for i in (0, 1)]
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


# --- Bedroom (indoor naptime) ---

def bedroom():
    """A nursery floor of warm wooden boards, a big soft rug across the middle with a sleeping
    mat and pillow for each of the five nappers, and a few toy blocks along the walls."""
    rng = random.Random(5151)
    fine, grain = ValueNoise(41, 3), ValueNoise(42, 18)
    board_h, board_w = units(0.8), units(3.2)
    tints = [(rng.random() - 0.5) * 24 for _ in range(200)]

    def boards(x, y):
        row = int(y // board_h)
        shift = (board_w / 3) * (row % 3)
        col = int((x + shift) // board_w)
        k = (fine.value(x, y) - 0.5) * 10 + (grain.value(x * 0.2, y * 3) - 0.5) * 22
        if y % board_h < 3 or (x + shift) % board_w < 3:  # the gaps between boards
            return (150 + k * 0.5, 104 + k * 0.5, 70)
        tint = tints[(row * 13 + col) % len(tints)]
        return (214 + tint + k, 164 + tint * 0.8 + k, 112 + tint * 0.5 + k)

    c = Canvas(WIDTH, HEIGHT)
    c.shade(boards)
    cx, cy = at(0, 0.4)
    c.paint(rounded_box(cx, cy, units(5.2), units(2.1), units(0.9)), (206, 112, 146), alpha=0.95, soft=4)
    c.paint(rounded_box(cx, cy, units(4.9), units(1.8), units(0.75)), (238, 168, 188), soft=3)
    for i in range(14):  # little stars on the rug
        x = cx + units(-4.4 + 8.8 * (i % 7) / 6)
        y = cy + units(1.45 if i < 7 else -1.45)
        c.paint(star(x, y, 9, 4, turn=rng.random()), (250, 232, 150), alpha=0.9)
    for i in range(5):  # a mat and a pillow under each napper (kids stand 1.5 apart on y = 0)
        mx, my = at(-3 + 1.5 * i, 0)
        c.paint(rounded_box(mx, my - units(0.15), units(0.6), units(0.95), units(0.25)),
                KID_COLORS[i % len(KID_COLORS)], alpha=0.55, soft=2)
        c.paint(ellipse(mx, my - units(0.85), units(0.42), units(0.2)), (250, 248, 240), soft=2)
    for i in range(10):  # toy blocks along the top and bottom
        x = units(1.2) + (WIDTH - units(2.4)) * i / 9 + (rng.random() - 0.5) * units(0.6)
        y = units(0.9 + rng.random() * 0.6) if i % 2 == 0 else HEIGHT - units(1.2 + rng.random() * 0.6)
        c.paint(rounded_box(x, y, units(0.3), units(0.3), 5), KID_COLORS[(i * 3) % len(KID_COLORS)], soft=1.5)
    return c

# --- end Bedroom (indoor naptime) ---


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    os.makedirs(os.path.join(root, "sprites"), exist_ok=True)
    for name, draw in (("meadow", meadow), ("beach", beach), ("playground", playground), ("canals", canals),
                       ("wall", wall), ("dive", dive_pond), ("pond", pond), ("pond_water", pond_water),
                       ("music", music), ("bedroom", bedroom)):
        picture = draw()
        write_sprite(root, f"backdrop_{name}", picture, WIDTH, HEIGHT, PIXELS_PER_UNIT)
        if name not in ("playground", "pond_water", "bedroom"):
            listed = canals_with_water(picture) if name == "canals" else picture
            write_sprite(root, f"level_{name}", list_picture(listed, len(name)), LEVEL_W, LEVEL_H, 100)


if __name__ == "__main__":
    main()
