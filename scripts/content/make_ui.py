#!/usr/bin/env python3
"""Draws the pictures of the game's screens: three big round buttons (next, skip, home), a loading
bar in three layers (its trough, its fill and the frame over both) and a loading screen's
backdrop and panel, the mouse cursor's three pictures (normal, over something to tap, pressed) and
the picnic blanket that kids are gathered on. Bold shapes, soft colours, no text (a small child
can't read yet).

Standard library only and deterministic, so running it again writes the same bytes:

    scripts/content/make_ui.py [asset folder]   # default: assets/

It writes sprites/<name>.png and sprites/<name>.sprite.json for each picture (the cursors only as
sprites/cursor_<name>.png: a cursor is a picture, not a sprite); assets/README.md
says how the bar's layers go together.
"""
import json
import math
import os
import random
import sys

from canvas import Canvas, ValueNoise, capsule, circle, ellipse, grow, mix, rounded_box, smoothstep, triangle
from png_file import write_png

UI_PIXELS_PER_UNIT = 128      # a button is 2 units across: 180 pixels under an orthographic size 4 at 720p
BUTTON = 256                  # pixels a side
BAR_W, BAR_H, BAR_RIM = 640, 96, 16
BACKDROP_W, BACKDROP_H, BACKDROP_PIXELS_PER_UNIT = 640, 360, 40  # 16 x 9 units
PANEL_W, PANEL_H = 768, 432   # 6 x 3.4 units: room for the bar (5 units) and a picture above it
CURSOR = 48                   # pixels a side; the click point is the fingertip, CURSOR_HOTSPOT
CURSOR_HOTSPOT = (10, 4)
BLANKET_W, BLANKET_H, BLANKET_PIXELS_PER_UNIT = 320, 224, 64  # 5 x 3.5 units of ground

OUTLINE = (58, 44, 60)
WHITE = (255, 255, 255)


def vertical(top, bottom, y0, y1):
    """A colour function blending from top at y0 to bottom at y1."""
    return lambda x, y: mix(top, bottom, smoothstep(y0, y1, y))


# ---- buttons ----

def button(light, dark, symbol):
    """A round button: a soft shadow, a dark rim, a face lit from above and a white symbol (a
    list of shapes) with an outline."""
    c = Canvas(BUTTON, BUTTON)
    m = BUTTON / 2
    r = 112
    c.paint(ellipse(m, m + 10, r + 2, r - 2), (40, 30, 50), alpha=0.3, soft=10)
    c.paint(circle(m, m - 2, r), OUTLINE, soft=1.5)
    c.paint(circle(m, m - 2, r - 5), dark)
    c.paint(circle(m, m - 8, r - 14), vertical(light, mix(light, dark, 0.45), m - r, m + r))
    c.paint(ellipse(m - 30, m - 62, 42, 20), WHITE, alpha=0.35, soft=8)  # a shine high on the face
    for shape in symbol:
        c.paint(grow(shape, 7), OUTLINE, soft=1.5)
    for shape in symbol:
        c.paint(shape, WHITE)
    return c


def arrow(m):
    return [capsule(m - 48, m - 6, m + 4, m - 6, 17), triangle([(m - 6, m - 58), (m + 58, m - 6), (m - 6, m + 46)])]


def double_arrow(m):
    return [triangle([(m - 62, m - 52), (m - 2, m - 6), (m - 62, m + 40)]),
            triangle([(m - 4, m - 52), (m + 56, m - 6), (m - 4, m + 40)])]


def house(m):
    # The door is left out of the body as two walls either side of it, so it shows the face.
    return [triangle([(m - 62, m - 4), (m, m - 62), (m + 62, m - 4)]),
            rounded_box(m - 30, m + 18, 14, 28, 4), rounded_box(m + 30, m + 18, 14, 28, 4),
            rounded_box(m, m + 2, 44, 12, 3), rounded_box(m + 30, m - 44, 8, 16, 2)]


# ---- the loading bar ----

def bar_outer():
    return rounded_box(BAR_W / 2, BAR_H / 2, BAR_W / 2 - 2, BAR_H / 2 - 2, BAR_H / 2 - 2)


def bar_hole():
    h = BAR_H / 2 - BAR_RIM
    return rounded_box(BAR_W / 2, BAR_H / 2, BAR_W / 2 - BAR_RIM, h, h)


def bar_back():
    """The trough the fill runs along: a dark hollow, shaded deeper at its top edge."""
    c = Canvas(BAR_W, BAR_H)
    c.paint(bar_outer(), (96, 80, 120))
    c.paint(bar_hole(), vertical((88, 70, 112), (132, 116, 160), BAR_RIM, BAR_H - BAR_RIM))
    return c


def bar_fill():
    """The fill, as long as the trough's hollow: straight ends, so scaling it along x (pivot on
    its left edge) keeps its look; the frame over it rounds the ends."""
    w, h = BAR_W - 2 * BAR_RIM, BAR_H - 2 * BAR_RIM
    c = Canvas(w, h)
    c.shade(vertical((178, 240, 120), (76, 186, 76), 0, h))
    c.paint(capsule(-20, h * 0.3, w + 20, h * 0.3, h * 0.12), WHITE, alpha=0.4, soft=4)
    c.paint(capsule(-20, h - 2, w + 20, h - 2, 3), (50, 140, 60), alpha=0.6, soft=3)
    return c


def bar_frame():
    """The rim over the trough and the fill: opaque between the bar's outline and the hollow
    (covering the fill's square corners there), clear inside the hollow."""
    c = Canvas(BAR_W, BAR_H)
    outer_d, outer_box = bar_outer()
    hole_d = bar_hole()[0]
    ring = (lambda x, y: max(outer_d(x, y), -hole_d(x, y))), outer_box
    rim = (lambda x, y: max(outer_d(x, y) + 3, -(hole_d(x, y) - 3))), outer_box
    c.paint(ring, OUTLINE, soft=1.5)
    c.paint(rim, vertical((255, 248, 232), (240, 214, 176), 0, BAR_H))
    c.paint(capsule(60, 9, BAR_W - 60, 9, 2.5), WHITE, alpha=0.6, soft=2)
    return c


# ---- the loading screen ----

def loading_backdrop():
    """A sky over rolling hills, opaque, to lie behind the loading panel."""
    rng = random.Random(4409)
    noise = ValueNoise(41, 60)
    w, h = BACKDROP_W, BACKDROP_H
    c = Canvas(w, h)
    c.shade(lambda x, y: tuple(v + (noise.value(x, y) - 0.5) * 6
                               for v in mix((150, 206, 250), (220, 240, 255), smoothstep(0, h * 0.7, y))))
    c.paint(circle(w * 0.84, h * 0.2, 58), (255, 244, 170), alpha=0.4, soft=24)
    c.paint(circle(w * 0.84, h * 0.2, 34), (255, 228, 110), soft=2)
    for _ in range(5):
        x, y = rng.random() * w, h * (0.1 + rng.random() * 0.3)
        for k in range(4):
            c.paint(circle(x + (k - 1.5) * 22, y - (10 if k in (1, 2) else 0), 20 + (8 if k in (1, 2) else 0)),
                    (255, 255, 255), alpha=0.9, soft=3)
    hills = [((134, 204, 110), 0.62, 0.011, 0.0), ((104, 184, 96), 0.74, 0.016, 2.0)]
    for color, level, freq, phase in hills:
        def d(x, y, level=level, freq=freq, phase=phase):
            return (h * level + 18 * math.sin(x * freq + phase) + 8 * math.sin(x * freq * 2.7)) - y
        c.paint((d, (0, h * level - 30, w, h)), lambda x, y, color=color: tuple(
            v + (noise.value(x * 3, y * 3) - 0.5) * 10 for v in color), soft=2)
    return c


def loading_panel():
    """A soft rounded card with a shadow, for the loading bar (and later a picture) to sit on."""
    c = Canvas(PANEL_W, PANEL_H)
    m, n = PANEL_W / 2, PANEL_H / 2
    c.paint(rounded_box(m, n + 8, m - 14, n - 14, 40), (40, 30, 50), alpha=0.25, soft=12)
    c.paint(rounded_box(m, n - 2, m - 16, n - 18, 38), OUTLINE, soft=1.5)
    c.paint(rounded_box(m, n - 2, m - 21, n - 23, 33), vertical((255, 252, 240), (250, 232, 204), 20, PANEL_H - 20))
    return c


# ---- the mouse cursor ----

def cursor(face, ring=None):
    """A round fingertip with its point at the hotspot, in `face`; `ring` draws the glow that says
    "this can be tapped"."""
    c = Canvas(CURSOR, CURSOR)
    hx, hy = CURSOR_HOTSPOT
    tip = [triangle([(hx, hy), (hx + 30, hy + 16), (hx + 8, hy + 30)]), circle(hx + 19, hy + 23, 13)]
    if ring:
        c.paint(circle(hx + 19, hy + 23, 19), ring, alpha=0.55, soft=5)
    for shape in tip:
        c.paint(grow(shape, 3), OUTLINE, soft=1.2)
    for shape in tip:
        c.paint(shape, face)
    c.paint(ellipse(hx + 14, hy + 18, 5, 3), WHITE, alpha=0.5, soft=2)
    return c


def write_picture(root, name, canvas):
    write_png(os.path.join(root, f"sprites/{name}.png"), canvas.width, canvas.height, canvas.rows(4), channels=4,
              filtered=True)


# ---- props ----

def blanket():
    """A checked picnic blanket seen from above, with a soft shadow: the place kids gather."""
    c = Canvas(BLANKET_W, BLANKET_H)
    m_x, m_y = BLANKET_W / 2, BLANKET_H / 2
    hw, hh = BLANKET_W / 2 - 14, BLANKET_H / 2 - 14
    c.paint(rounded_box(m_x + 4, m_y + 8, hw, hh, 18), (40, 30, 50), alpha=0.25, soft=10)
    red, cream = (226, 84, 84), (250, 236, 214)

    def checks(x, y):
        light = (int(x // 32) + int(y // 32)) % 2 == 0
        return cream if light else mix(red, cream, 0.15)
    c.paint(rounded_box(m_x, m_y, hw, hh, 18), checks, soft=1.5)
    return c


def write(root, name, canvas, pivot, pixels_per_unit, channels=4):
    png = f"sprites/{name}.png"
    write_png(os.path.join(root, png), canvas.width, canvas.height, canvas.rows(channels), channels=channels,
              filtered=True)
    sprite = {"texture": png, "rect": [0, 0, canvas.width, canvas.height], "pivot": pivot,
              "pixelsPerUnit": pixels_per_unit}
    with open(os.path.join(root, "sprites", f"{name}.sprite.json"), "w") as f:
        json.dump(sprite, f, indent=1)
        f.write("\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    os.makedirs(os.path.join(root, "sprites"), exist_ok=True)
    m = BUTTON / 2
    write(root, "button_next", button((120, 214, 96), (60, 160, 66), arrow(m)), [0.5, 0.5], UI_PIXELS_PER_UNIT)
    write(root, "button_skip", button((255, 204, 80), (232, 150, 40), double_arrow(m)), [0.5, 0.5], UI_PIXELS_PER_UNIT)
    write(root, "button_home", button((120, 180, 255), (66, 120, 220), house(m)), [0.5, 0.5], UI_PIXELS_PER_UNIT)
    write(root, "loading_bar_back", bar_back(), [0.5, 0.5], UI_PIXELS_PER_UNIT)
    write(root, "loading_bar_fill", bar_fill(), [0.0, 0.5], UI_PIXELS_PER_UNIT)
    write(root, "loading_bar_frame", bar_frame(), [0.5, 0.5], UI_PIXELS_PER_UNIT)
    write(root, "loading_backdrop", loading_backdrop(), [0.5, 0.5], BACKDROP_PIXELS_PER_UNIT, channels=3)
    write(root, "loading_panel", loading_panel(), [0.5, 0.5], UI_PIXELS_PER_UNIT)
    write_picture(root, "cursor_normal", cursor((255, 255, 255)))
    write_picture(root, "cursor_interactive", cursor((255, 236, 150), ring=(255, 210, 60)))
    write_picture(root, "cursor_pressed", cursor((255, 200, 90), ring=(255, 150, 40)))
    write(root, "goal_blanket", blanket(), [0.5, 0.5], BLANKET_PIXELS_PER_UNIT)


if __name__ == "__main__":
    main()
