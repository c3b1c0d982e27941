#!/usr/bin/env python3
"""Writes the divers of the pond and the holes they dive into:

    scripts/content/make_divers.py [asset folder]   # default: assets/

- sprites/diver.png and .sheet.json: a diver seen from above, head up, in two parts (the upper
  body with the arms, the lower body with the legs and flippers) and two colourings (variants);
- animations/diver/<variant>/*.json: the eight animations of a variant (glide, glide+boil,
  glide_to_idle, glide_to_push, idle, idle+boil, push, push_to_glide), each frame showing the
  upper body on the first renderer and the lower body on the second;
- animations/diver/divers.json: the variants' animation lists (a DiveCharacterAnimationsAsset);
- sprites/hole.png and .sheet.json: a hole in the pond floor, its opening as a mask, and a
  round hole in the meadow's ground;
- materials/hole_mask.json and materials/in_hole.json: the mask writer and the sprites shown only
  inside it (a diver in a hole);
- templates/diver.json: a diver (body, two sprite parts, the dive and hole components).

Standard library only and no random state: running it again writes the same bytes.
"""
import math
import os
import sys

from canvas import Canvas, capsule, circle, ellipse, grow
from sheet_files import write_json, write_sheet

PIXELS_PER_UNIT = 64
OUTLINE = (40, 48, 70)
SKIN = (255, 214, 170)
VARIANTS = [  # swimming cap, swimsuit, flippers
    {"cap": (231, 76, 60), "suit": (52, 120, 219), "fins": (241, 196, 15)},
    {"cap": (241, 196, 15), "suit": (46, 174, 96), "fins": (155, 89, 182)},
]
HOLE_LAYER_MASK = 1 << 4  # the holes' colliders lie on the "Water" layer: a diver looks only for them
CELL_W, CELL_H = 56, 76  # each part, pixels
# The arms' hands and the legs' feet for each pose, in pixels from the cell's waist point.
ARMS = {"idle0": (-19, -26), "idle1": (-21, -22), "push0": (-10, -50), "push1": (-25, -30), "push2": (-16, 2),
        "glide": (-5, -56)}
LEGS = {"idle0": (-7, 40), "idle1": (-9, 38), "push0": (-4, 44), "push1": (-14, 36), "push2": (-6, 44),
        "glide": (-3, 46)}
UPPER_WAIST, LOWER_WAIST = (28, 68), (28, 8)  # pixels: where the two parts meet (their pivots)




def upper(colors, pose):
    c = Canvas(CELL_W, CELL_H)
    wx, wy = UPPER_WAIST
    hx, hy = ARMS[pose]
    for side in (-1, 1):  # arms first, under the body
        sx, sy = wx + side * 9, wy - 24
        ex, ey = wx + side * -hx, wy + hy
        c.paint(grow(capsule(sx, sy, ex, ey, 3.6), 1.2), OUTLINE)
        c.paint(capsule(sx, sy, ex, ey, 3.6), SKIN)
        c.paint(circle(ex, ey, 4.2), SKIN)
    c.paint(grow(ellipse(wx, wy - 16, 11, 17), 1.2), OUTLINE)
    c.paint(ellipse(wx, wy - 16, 11, 17), colors["suit"])
    c.paint(grow(circle(wx, wy - 38, 10), 1.2), OUTLINE)
    c.paint(circle(wx, wy - 38, 10), colors["cap"])
    c.paint(circle(wx - 3, wy - 42, 3.4), (255, 255, 255), alpha=0.45)  # the cap's shine
    return c


def lower(colors, pose):
    c = Canvas(CELL_W, CELL_H)
    wx, wy = LOWER_WAIST
    fx, fy = LEGS[pose]
    for side in (-1, 1):
        sx, sy = wx + side * 6, wy + 4
        ex, ey = wx + side * -fx, wy + fy
        c.paint(grow(capsule(sx, sy, ex, ey - 6, 4.2), 1.2), OUTLINE)
        c.paint(capsule(sx, sy, ex, ey - 6, 4.2), SKIN)
        c.paint(grow(ellipse(ex + side * 1.5, ey + 2, 5, 9), 1.2), OUTLINE)
        c.paint(ellipse(ex + side * 1.5, ey + 2, 5, 9), colors["fins"])
    c.paint(grow(ellipse(wx, wy + 4, 10, 7), 1.2), OUTLINE)
    c.paint(ellipse(wx, wy + 4, 10, 7), colors["suit"])
    return c


HOLE_W, HOLE_H = 3.0, 2.0  # units: the hole's picture and rectangle
OPENING = (1.3, 0.85)      # units: the dark opening's radii, also the mask
ROUND_HOLE = 1.1           # units: the radius of the meadow's hole opening


def hole_cells():
    w, h = int(HOLE_W * PIXELS_PER_UNIT), int(HOLE_H * PIXELS_PER_UNIT)
    cx, cy = w / 2, h / 2
    rx, ry = OPENING[0] * PIXELS_PER_UNIT, OPENING[1] * PIXELS_PER_UNIT
    hole = Canvas(w, h)
    hole.paint(ellipse(cx, cy, rx + 10, ry + 9), (176, 150, 110))  # a ring of sand stones
    hole.paint(ellipse(cx, cy + 2, rx + 4, ry + 3), (120, 100, 80))
    for k in range(14):  # stones round the rim
        a = 2 * math.pi * k / 14
        hole.paint(circle(cx + (rx + 6) * math.cos(a), cy + (ry + 5) * math.sin(a), 5.5), (200, 182, 150))
    hole.paint(ellipse(cx, cy, rx, ry), lambda x, y: tuple(
        v * (0.55 + 0.45 * min(1.0, abs(y - cy + ry) / (2 * ry))) for v in (24, 44, 86)))
    mask = Canvas(w, h)
    mask.paint(ellipse(cx, cy, rx, ry), (255, 255, 255))
    # A round hole in the meadow's ground that kids tumble into: earth round a dark opening.
    d = int(2 * ROUND_HOLE * PIXELS_PER_UNIT) + 24
    r = ROUND_HOLE * PIXELS_PER_UNIT
    ground = Canvas(d, d)
    ground.paint(circle(d / 2, d / 2, r + 10), (150, 104, 62))
    ground.paint(circle(d / 2, d / 2 + 3, r + 3), (104, 70, 44))
    ground.paint(circle(d / 2, d / 2, r), lambda x, y: tuple(
        v * (0.45 + 0.55 * min(1.0, abs(y - d / 2 + r) / (2 * r))) for v in (40, 28, 22)))
    return [("hole.000.000", hole, (0.5, 0.5)), ("mask.000.000", mask, (0.5, 0.5)), ("round.000.000", ground, (0.5, 0.5))]




def sprite_name(part, variant, pose):
    return f"{part}{variant}{pose}.000.000"


def diver_cells():
    cells = []
    upper_pivot = (UPPER_WAIST[0] / CELL_W, 1 - UPPER_WAIST[1] / CELL_H)
    lower_pivot = (LOWER_WAIST[0] / CELL_W, 1 - LOWER_WAIST[1] / CELL_H)
    for v, colors in enumerate(VARIANTS):
        for pose in ARMS:
            cells.append((sprite_name("upper", v, pose), upper(colors, pose), upper_pivot))
            cells.append((sprite_name("lower", v, pose), lower(colors, pose), lower_pivot))
    return cells


# Each animation: its poses in order and how many extra ticks each shows (the frame tick is 24 a
# second). A push is a sweep of the arms and a kick; the boils are the loops held while a state lasts.
ANIMATIONS = {
    "idle": (["idle0"], 5), "idle+boil": (["idle0", "idle1"], 7),
    "push": (["push0", "push1", "push2"], 2), "push_to_glide": (["push2", "glide"], 2),
    "glide": (["glide"], 5), "glide+boil": (["glide"], 11),
    "glide_to_idle": (["glide", "idle1"], 3), "glide_to_push": (["glide", "push0"], 1),
}
SLOTS = {"glide": "glide", "glideBoilGlide": "glide+boil", "glideToIdle": "glide_to_idle",
         "glideToPush": "glide_to_push", "idle": "idle", "idleBoilIdle": "idle+boil", "push": "push",
         "pushToGlide": "push_to_glide"}


def animations(root):
    variants = []
    for v in range(len(VARIANTS)):
        for name, (poses, skip) in ANIMATIONS.items():
            frames = [{"spriteData": [{"sprites": [f"sprites/diver.sheet.json:{sprite_name(part, v, pose)}"
                                                   for part in ("upper", "lower")]}]} for pose in poses]
            write_json(root, f"animations/diver/{v}/{name}.json", {"skipFrames": skip, "frames": frames})
        variants.append({slot: f"animations/diver/{v}/{name}.json" for slot, name in SLOTS.items()})
    write_json(root, "animations/diver/divers.json", {"variants": variants})


def materials(root):
    write_json(root, "materials/hole_mask.json", {"shader": "shaders/sprite", "stencil": "WriteMask", "alphaCutoff": 0.5})
    write_json(root, "materials/in_hole.json", {"shader": "shaders/sprite", "stencil": "VisibleInsideMask"})


def diver_template(root):
    def part(oid, name, sprite, order):
        return {"id": oid, "name": name, "components": [
            {"type": "SpriteRenderer", "sprite": {"asset": f"sprites/diver.sheet.json:{sprite}"}, "sortingOrder": order}]}
    diver = {"id": 1, "name": "Diver", "components": [
        # A free body in the water: no gravity, turned only by its angle springs' sprites.
        {"type": "Rigidbody2D", "mass": 1, "gravityScale": 0, "linearDrag": 1, "freezeRotation": True},
        {"type": "CircleCollider2D", "radius": 0.35},
        {"type": "SpriteAnimationRendering", "renderers": [{"ref": 2}, {"ref": 3}]},
        {"type": "SpriteAnimationPlayer", "endMode": "Clear", "queueEndMode": "Clear",
         "currentAnim": {"asset": "animations/diver/0/idle+boil.json"}},
        # Until a finger steers it, a diver kept swimming heads far down: into the hole below it.
        {"type": "DiveCharacterMovementTarget", "forceToTarget": 8, "targetPos": [0, -30]},
        {"type": "DiveCharacterSlowdownForce", "doSlowdown": True, "slowdownTargetSpeed": 4, "slowdownForce": 20},
        {"type": "DiveCharacterRotationSpring"},
        {"type": "DiveCharacterAnimations", "animationsAsset": {"asset": "animations/diver/divers.json"}},
        {"type": "DiveCharacterAnimationState"},
        {"type": "SimpleHoleReference"}, {"type": "SimpleHoleSelector", "enabled": False, "viewRadius": 4.5, "layerMask": HOLE_LAYER_MASK},
        {"type": "SimpleHoleObjectState"}, {"type": "SimpleHoleObjectStatePrecise", "enabled": False},
        {"type": "SimpleHoleMaskMaterials", "maskedMaterial": {"asset": "materials/in_hole.json"}},
        {"type": "PerObjectForceMultiplier"},
        {"type": "DiveControlledCharacter", "enabled": False}],
        # The lower body is drawn under the upper; both turn about the waist.
        "children": [part(2, "UpperBody", sprite_name("upper", 0, "idle0"), 2),
                     part(3, "LowerBody", sprite_name("lower", 0, "idle0"), 1)]}
    write_json(root, "templates/diver.json", {"template": "diver", "objects": [diver]})


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    write_sheet(root, "diver", diver_cells(), PIXELS_PER_UNIT)
    write_sheet(root, "hole", hole_cells(), PIXELS_PER_UNIT)
    animations(root)
    materials(root)
    diver_template(root)


if __name__ == "__main__":
    main()
