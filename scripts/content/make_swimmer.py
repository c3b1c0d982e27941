#!/usr/bin/env python3
"""Draws the pond's swimmer and its five water effects, with their animations and templates.

Standard library only and deterministic, so running it again writes the same bytes:

    scripts/content/make_swimmer.py [asset folder]   # default: assets/

Each picture is one strip of frames (sprites/swim_<name>.png with a .sheet.json naming the frames
<name>.0, <name>.1, ...), played by animations/swim/<name>.json:

- idle: a kid in the water up to the shoulders, paddling (4 frames, 64 x 64 pixels at 64 per unit,
  pivot on the waterline), drawn upright (the swimmer's picture faces the camera);
- wave, splash, plunge, surface, sound_wave: rings and drops on the water (6 frames each, 128 x 128
  pixels at 64 per unit, pivot in the middle), lying flat on the water. Their templates
  (templates/splash_<name>.json) play the animation once and are gone.

templates/swimmer.json is the swimmer: a dynamic body with its collider, the swim state, height
body, animations, colliders and splash triggers, and a sprite (below a child turned to face the
camera) raised and lowered with its height.
"""
import json
import math
import os
import sys

from canvas import Canvas, capsule, circle, ellipse, grow
from png_file import write_png

SKIN, HAIR, SHIRT = (240, 196, 160), (110, 70, 40), (80, 150, 230)
WATER_LIGHT, FOAM = (150, 214, 236), (250, 255, 255)
IDLE, EFFECT, PPU = 64, 128, 64


def idle_frame(k):
    """A head and shoulders above a ring of water; the arms paddle in turn, the head bobs."""
    c = Canvas(IDLE, IDLE)
    bob = 1.5 * math.sin(k * math.pi / 2)
    water = 48  # the waterline, 16 pixels above the bottom: the pivot
    c.paint(ellipse(32, water, 26, 8), WATER_LIGHT, alpha=0.8, soft=2)
    for side in (-1, 1):
        reach = 8 + 5 * math.sin(k * math.pi / 2 + (0 if side < 0 else math.pi))
        c.paint(capsule(32 + side * 10, water - 4 + bob, 32 + side * (10 + reach), water - 1, 3.2), SKIN)
    c.paint(ellipse(32, water - 4 + bob, 12, 7), SHIRT)
    c.paint(circle(32, water - 17 + bob, 10), SKIN)
    c.paint(ellipse(32, water - 23 + bob, 10, 6), HAIR)
    for side in (-1, 1):
        c.paint(circle(32 + side * 4, water - 17 + bob, 1.6), (50, 40, 40))
    c.paint(capsule(29, water - 12 + bob, 35, water - 12 + bob, 1.0), (200, 90, 90))
    c.paint(grow(ellipse(32, water + 1, 22, 5), 0), FOAM, alpha=0.5, soft=3)
    return c


def ring(c, r, width, alpha):
    c.paint(ellipse(64, 64, r, r), FOAM, alpha=alpha, soft=width)


def effect_frame(name, k):
    """Frame k (0..5) of an effect seen from above, 128 x 128 pixels about the middle."""
    c = Canvas(EFFECT, EFFECT)
    t = (k + 1) / 6
    fade = 1 - t * 0.85
    if name == "wave":  # one ripple spreading out
        r = 14 + 44 * t
        c.paint(grow(circle(64, 64, r), 2.5), FOAM, alpha=0.75 * fade, soft=2)
        c.paint(circle(64, 64, r - 3), WATER_LIGHT, alpha=0.6 * fade, soft=2)
    elif name == "splash":  # a burst of drops round a ring
        c.paint(grow(circle(64, 64, 12 + 30 * t), 3), FOAM, alpha=0.8 * fade, soft=2)
        for i in range(10):
            a = i * math.tau / 10 + 0.3
            d = 18 + 40 * t
            c.paint(circle(64 + d * math.cos(a), 64 + d * math.sin(a), 5 - 3 * t), FOAM, alpha=0.9 * fade)
    elif name == "plunge":  # a swirl closing in
        for j in range(3):
            r = 46 * (1 - t) + 8 + j * 9
            c.paint(grow(circle(64, 64, r), 1.8), FOAM, alpha=(0.8 - 0.2 * j) * fade, soft=2)
    elif name == "surface":  # bubbles and a small ring where a swimmer comes up
        c.paint(grow(circle(64, 64, 10 + 22 * t), 2), FOAM, alpha=0.8 * fade, soft=2)
        for i in range(6):
            a = i * math.tau / 6 + k
            d = 8 + 14 * t
            c.paint(circle(64 + d * math.cos(a), 64 + d * math.sin(a), 3), (230, 250, 255), alpha=0.8 * fade)
    else:  # sound_wave: arcs going out on two sides
        for j in range(2):
            r = 12 + 40 * t + j * 10
            c.paint(grow(circle(64, 64, r), 1.5), (255, 240, 160), alpha=(0.8 - 0.3 * j) * fade, soft=2)
    return c


def write_strip(root, name, frames, size, pivot):
    png = f"sprites/swim_{name}.png"
    strip = Canvas(size * len(frames), size)
    for i, f in enumerate(frames):
        for y in range(size):
            strip.px[y][i * size:(i + 1) * size] = f.px[y]
    write_png(os.path.join(root, png), strip.width, strip.height, strip.rows(4), channels=4, filtered=True)
    sheet = {"texture": png, "pixelsPerUnit": PPU,
             "sprites": [{"name": f"{name}.{i}", "rect": [i * size, 0, size, size], "pivot": pivot}
                         for i in range(len(frames))]}
    write_json(root, f"sprites/swim_{name}.sheet.json", sheet)
    animation = {"frames": [{"spriteData": [{"sprites": [f"sprites/swim_{name}.sheet.json:{name}.{i}"]}]}
                            for i in range(len(frames))]}
    if name == "idle":
        animation["skipFrames"] = 5  # a slow paddle
    else:
        animation["skipFrames"] = 3
    write_json(root, f"animations/swim/{name}.json", animation)


def write_json(root, path, data):
    with open(os.path.join(root, path), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def effect_template(name):
    return {"template": f"splash_{name}", "objects": [{"id": 1, "name": f"Splash_{name}", "components": [
        {"type": "SpriteRenderer", "sprite": {"asset": f"sprites/swim_{name}.sheet.json:{name}.0"}, "sortingLayer": -80},
        {"type": "SpriteAnimationRendering", "renderers": [{"ref": 1}]},
        {"type": "SpriteAnimationPlayer", "endMode": "Clear", "queueEndMode": "Clear",
         "currentAnim": {"asset": f"animations/swim/{name}.json"}},
        {"type": "DestroyWhenAnimationFinished"}]}]}


def swimmer_template():
    return {"template": "swimmer", "objects": [
        {"id": 1, "name": "Swimmer", "layer": 8, "components": [
            {"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 20, "gravityScale": 0, "linearDrag": 3, "angularDrag": 5,
             "freezeRotation": True},
            {"type": "CircleCollider2D", "radius": 0.35},
            {"type": "SwimCharacterState"}, {"type": "SwimCharacterPhysics"},
            {"type": "SwimCharacterAnimationTarget", "animationObject": {"ref": 4}},
            {"type": "SwimAnimations", "fallingAnims": [{"asset": "animations/falling/fall_000.json"}],
             "swimmingIdleAnims": [{"asset": "animations/swim/idle.json"}]},
            {"type": "SwimCharacterColliderReferences", "physicsCollider": {"ref": 1}, "inputCollider": {"ref": 3}},
            {"type": "WaterSurfaceSplashState"}, {"type": "SwimSplashFromMovement"},
            # A swimmer sings when tapped (rings of sound on the water) and makes crowds.
            {"type": "Singer"}, {"type": "SwimSplashFromSing"}, {"type": "ClusterMember"}],
         "children": [
            # Turned to face the camera, so the sprite's height above the water is up on the screen.
            {"id": 2, "name": "View", "components": [{"type": "BillboardRotation"}], "children": [
                {"id": 4, "name": "Sprite", "components": [
                    {"type": "SpriteRenderer", "sprite": {"asset": "sprites/swim_idle.sheet.json:idle.0"}},
                    {"type": "SpriteAnimationRendering", "renderers": [{"ref": 4}]},
                    {"type": "SpriteAnimationPlayer", "endMode": "Loop", "queueEndMode": "Loop"}]}]},
            {"id": 3, "name": "Input", "layer": 8, "components": [
                {"type": "CircleCollider2D", "radius": 0.6, "isTrigger": True, "offset": [0, 0.3]}]}]}]}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for folder in ("sprites", "animations/swim", "templates"):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
    write_strip(root, "idle", [idle_frame(k) for k in range(4)], IDLE, [0.5, 0.25])
    for name in ("wave", "splash", "plunge", "surface", "sound_wave"):
        write_strip(root, name, [effect_frame(name, k) for k in range(6)], EFFECT, [0.5, 0.5])
        write_json(root, f"templates/splash_{name}.json", effect_template(name))
    write_json(root, "templates/swimmer.json", swimmer_template())


if __name__ == "__main__":
    main()
