#!/usr/bin/env python3
"""Writes the pictures of the sprite effects and a developer scene that shows them:

    scripts/content/make_effects.py [asset folder]   # default: assets/

- sprites/projected_shadow.png and .sheet.json: a soft shadow under a body turned from 0 to 180
  degrees in 9 frames (round while upright, long while lying on its side, round again);
- animations/shadow/projected_shadow.json: those frames in order, for ProjectedShadowAnimation;
- sprites/mask_disc.png and .sprite.json: a white disc with a soft rim on a clear ground, a mask
  sprite with a texture of its own (SpriteMask reads the whole texture);
- scenes/effects_demo.json: a ball that falls onto a ramp and rolls to the floor with its
  projected shadow, and a level picture sheared and cut round by the mask.

Standard library only and no random state: running it again writes the same bytes.
"""
import json
import math
import os
import sys

from canvas import Canvas, circle, ellipse
from png_file import write_png

PIXELS_PER_UNIT = 64
SHADOW_FRAMES = 9  # 0, 22.5, ... 180 degrees
SHADOW = (40, 30, 50)
CELL_W, CELL_H = 72, 24


def write_json(root, path, data):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def shadow_sheet(root):
    # One clear pixel round each cell; a body a unit long and a third wide, seen from the side
    # as it turns: its shadow is as long as its reach along the ground.
    width, height = SHADOW_FRAMES * (CELL_W + 2), CELL_H + 2
    sheet = Canvas(width, height)
    sprites = []
    for i in range(SHADOW_FRAMES):
        turn = math.radians(180 * i / (SHADOW_FRAMES - 1))
        reach = abs(math.sin(turn)) * 1.0 + abs(math.cos(turn)) * 0.35  # units along the ground
        cell = Canvas(CELL_W, CELL_H)
        cell.paint(ellipse(CELL_W / 2, CELL_H / 2, reach * PIXELS_PER_UNIT / 2, 6), SHADOW, alpha=0.5, soft=4)
        x = i * (CELL_W + 2) + 1
        for y in range(CELL_H):
            sheet.px[y + 1][x:x + CELL_W] = cell.px[y]
        sprites.append({"name": f"turn.000.{i:03d}", "rect": [x, 1, CELL_W, CELL_H], "pivot": [0.5, 0.5]})
    write_png(os.path.join(root, "sprites/projected_shadow.png"), width, height, sheet.rows(), filtered=True)
    write_json(root, "sprites/projected_shadow.sheet.json",
               {"texture": "sprites/projected_shadow.png", "pixelsPerUnit": PIXELS_PER_UNIT, "sprites": sprites})
    write_json(root, "animations/shadow/projected_shadow.json",
               {"frames": [{"spriteData": [{"sprites": [f"sprites/projected_shadow.sheet.json:{s['name']}"]}]}
                           for s in sprites]})


def mask_disc(root):
    size = 128
    c = Canvas(size, size)
    c.paint(circle(size / 2, size / 2, size / 2 - 6), (255, 255, 255), soft=8)
    write_png(os.path.join(root, "sprites/mask_disc.png"), size, size, c.rows(), filtered=True)
    write_json(root, "sprites/mask_disc.sprite.json",
               {"texture": "sprites/mask_disc.png", "rect": [0, 0, size, size], "pivot": [0.5, 0.5],
                "pixelsPerUnit": PIXELS_PER_UNIT})


def demo_scene(root):
    effects = {"asset": "materials/sprite_effects.json"}
    objects = [
        {"id": 1, "name": "Game", "components": [{"type": "Game"}, {"type": "GameUpdate"}]},
        {"id": 2, "name": "Managers", "children": [
            {"id": 3, "name": "FrameTick", "components": [{"type": "FrameTickManager", "fps": 24}]},
            {"id": 4, "name": "Physics", "components": [{"type": "PhysicsManager",
                                                           "physicsUpdateUpdateFrequency": "FixedUpdate"}]}]},
        {"id": 5, "name": "Cameras", "components": [
            {"type": "CameraViewport"}, {"type": "CameraGroup", "cameraManagers": [{"ref": 6}], "groupViewport": {"ref": 5}}],
         "children": [{"id": 6, "name": "GameCamera", "transform": {"position": [0, 0.5, -10]}, "components": [
             {"type": "Camera", "orthographicSize": 4, "backgroundColor": [0.62, 0.84, 0.55, 1]},
             {"type": "GameCameraManager", "cam": {"ref": 6}}, {"type": "CameraViewport", "cameras": [{"ref": 6}]}]}]},
        # The floor is the shadows' surface: its x axis the ground line, its y axis up.
        {"id": 10, "name": "Floor", "transform": {"position": [0, -3, 0]},
         "components": [{"type": "BoxCollider2D", "size": [16, 0.2]}]},
        {"id": 11, "name": "Ramp", "transform": {"position": [-3, 0, 0], "rotation": -25},
         "components": [{"type": "BoxCollider2D", "size": [4, 0.2], "friction": 0.6}]},
        {"id": 12, "name": "Ball", "transform": {"position": [-4, 3.5, 0]}, "components": [
            {"type": "SpriteRenderer", "sprite": {"asset": "sprites/disc.sprite.json"}, "sortingOrder": 2},
            {"type": "CircleCollider2D", "radius": 0.5}, {"type": "Rigidbody2D"}]},
        {"id": 13, "name": "BallShadow", "components": [
            {"type": "SpriteRenderer", "sprite": {"asset": "sprites/projected_shadow.sheet.json:turn.000.000"},
             "sortingOrder": 1},
            {"type": "SpriteAnimationRendering", "renderers": [{"ref": 13}]},
            {"type": "SpriteAnimationPlayer", "currentAnim": {"asset": "animations/shadow/projected_shadow.json"}},
            {"type": "ProjectedShadow", "sourceObject": {"ref": 12}, "targetSurface": {"ref": 10},
             "maxScaleDist": 0.5, "zeroScaleDist": 8, "depthOffset": 0},
            {"type": "ProjectedShadowAnimation", "anim": {"asset": "animations/shadow/projected_shadow.json"}}]},
        # The mask's own picture is only read.
        {"id": 20, "name": "Mask", "transform": {"position": [3, 0.5, 0], "scale": [1.4, 1.4, 1]}, "components": [
            {"type": "SpriteRenderer", "sprite": {"asset": "sprites/mask_disc.sprite.json"}, "enabled": False}]},
        {"id": 21, "name": "Picture", "transform": {"position": [3, 0.5, 0]}, "components": [
            {"type": "SpriteRenderer", "sprite": {"asset": "sprites/level_meadow.sprite.json"}, "material": effects},
            {"type": "ShaderBasedTransformation", "_shear": 0.3},
            {"type": "SpriteMask", "maskSource": {"ref": 20}}]},
    ]
    write_json(root, "scenes/effects_demo.json", {"scene": "effects_demo", "objects": objects})


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    shadow_sheet(root)
    mask_disc(root)
    demo_scene(root)


if __name__ == "__main__":
    main()
