#!/usr/bin/env python3
"""Writes what rides in the channels:

    scripts/content/make_line_kids.py [asset folder]   # default: assets/

- sprites/line_kid.png and .sheet.json: a kid in a swim ring, seen as the camera sees a standing
  kid, in the colours of sprites/kid.png: paddling (2 frames), looking about (2 frames), being
  squeezed (5 frames from relaxed to squashed, eyes shut) and squashed (2 wobbling frames);
- sprites/line_opener.png and .sheet.json: the digger that opens a closed channel, a friendly
  mole with a shovel nose;
- animations/line_kid/*.json: relaxed_paddle, relaxed_look, relaxed_to_pressed, pressed;
- curves/line_bulge.json: the channel's bulge around a kid (1 at the kid, 0 a unit and a half off);
- templates/line_kid.json: the line character (1D body with its collider, riding, pressure,
  animations, bulge and the water's pull).

Standard library only and no random state: running it again writes the same bytes.
"""
import math
import os
import sys

from canvas import Canvas, capsule, circle, ellipse, rounded_box
from sheet_files import write_json, write_sheet

PIXELS_PER_UNIT = 64
OUTLINE = (58, 44, 60)
SKIN, HAIR, SHIRT = (255, 214, 170), (142, 84, 46), (255, 150, 40)
EYE, CHEEK = (40, 30, 40), (255, 150, 150)
RING, RING_STRIPE = (235, 70, 80), (255, 250, 245)
FUR, NOSE, SHOVEL = (120, 92, 80), (255, 160, 170), (150, 160, 175)
CELL = (60, 68)          # one kid frame, pixels
PIVOT = (0.5, 0.22)      # the ring's middle: the point on the line
TRANSITION_FRAMES = 5
KID_RADIUS = 0.45        # units: half the kid's room along the channel
BULGE_WIDTH = 1.7        # units: the channel's width at a kid






def ring_colour(cx):
    # Red and white stripes round the ring.
    return lambda x, y: RING_STRIPE if int((math.atan2(y - 52, x - cx) + math.pi) / (math.pi / 4)) % 2 else RING


def kid(squash=0.0, arms=0.0, look=0.0, shut=False, wobble=0.0):
    """squash 0..1 flattens the kid into the ring; arms -1..1 lifts the hands; look -1..1 turns
    the eyes; wobble shifts the body sideways by pixels."""
    w, h = CELL
    c = Canvas(w, h)
    cx = w / 2 + wobble
    sx, sy = 1 + 0.25 * squash, 1 - 0.3 * squash   # the body widens as it flattens
    head_y = 52 - 30 * sy
    body_y = 52 - 13 * sy
    c.paint(rounded_box(cx, body_y, 10 * sx, 10 * sy, 5), OUTLINE)
    c.paint(rounded_box(cx, body_y, 8.8 * sx, 8.8 * sy, 4.4), SHIRT)
    c.paint(ellipse(cx, head_y, 13 * sx, 13 * sy), OUTLINE)
    c.paint(ellipse(cx, head_y, 11.8 * sx, 11.8 * sy), SKIN)
    c.paint(ellipse(cx, head_y - 7 * sy, 11 * sx, 6 * sy), HAIR)
    for side in (-1, 1):
        ex = cx + side * 4.6 * sx + look * 2.2
        if shut:
            c.paint(capsule(ex - 2, head_y + 1, ex + 2, head_y + 1, 0.9), EYE)
        else:
            c.paint(ellipse(ex, head_y + 1, 1.6, 2.2 * sy), EYE)
        c.paint(circle(cx + side * 7.5 * sx, head_y + 4.5 * sy, 2.0), CHEEK, alpha=0.6)
    mouth_y = head_y + 7 * sy
    if shut:
        c.paint(ellipse(cx, mouth_y, 2.4, 1.8), EYE)  # an "oof"
    else:
        c.paint(capsule(cx - 2.5, mouth_y - 0.6, cx, mouth_y + 0.8, 0.8), EYE)
        c.paint(capsule(cx, mouth_y + 0.8, cx + 2.5, mouth_y - 0.6, 0.8), EYE)
    # The ring in front of the tummy, hands resting on it or waving.
    c.paint(ellipse(cx, 52, 24 * sx, 9), OUTLINE)
    c.paint(ellipse(cx, 52, 22.5 * sx, 7.6), ring_colour(cx))
    c.paint(ellipse(cx, 51, 12 * sx, 3.2), OUTLINE, alpha=0.5)
    for side in (-1, 1):
        hx, hy = cx + side * 15 * sx, 45 - 7 * max(0.0, arms * side)
        c.paint(capsule(cx + side * 7 * sx, body_y, hx, hy, 3.0), OUTLINE)
        c.paint(capsule(cx + side * 7 * sx, body_y, hx, hy, 2.0), SHIRT)
        c.paint(circle(hx, hy, 2.8), SKIN)
    return c


def opener():
    c = Canvas(64, 64)
    c.paint(ellipse(32, 40, 22, 18), OUTLINE)
    c.paint(ellipse(32, 40, 20.5, 16.5), FUR)
    c.paint(ellipse(32, 46, 12, 8), (190, 160, 140))
    for side in (-1, 1):
        c.paint(circle(32 + side * 8, 33, 3.2), (255, 255, 255))
        c.paint(circle(32 + side * 8, 33.5, 1.8), EYE)
        c.paint(circle(32 + side * 14, 24, 4), OUTLINE)
        c.paint(circle(32 + side * 14, 24, 2.8), FUR)
    c.paint(rounded_box(32, 58, 9, 5, 3), OUTLINE)
    c.paint(rounded_box(32, 58, 7.6, 3.8, 2.4), SHOVEL)
    c.paint(circle(32, 41, 3.6), NOSE)
    return c


def kid_cells():
    cells = [("paddle.000", kid(arms=-1), PIVOT), ("paddle.001", kid(arms=1), PIVOT),
             ("look.000", kid(look=-1), PIVOT), ("look.001", kid(look=1), PIVOT)]
    for i in range(TRANSITION_FRAMES):
        t = i / (TRANSITION_FRAMES - 1)
        cells.append((f"squeeze.{i:03d}", kid(squash=t, shut=t > 0.5), PIVOT))
    cells += [("pressed.000", kid(squash=1, shut=True, wobble=-1), PIVOT),
              ("pressed.001", kid(squash=1, shut=True, wobble=1), PIVOT)]
    return cells


def frames(*sprites):
    return [{"spriteData": [{"sprites": [f"sprites/line_kid.sheet.json:{s}"]}]} for s in sprites]


def animations(root):
    folder = "animations/line_kid"
    write_json(root, f"{folder}/relaxed_paddle.json", {"skipFrames": 5, "frames": frames("paddle.000", "paddle.001")})
    write_json(root, f"{folder}/relaxed_look.json", {"skipFrames": 9, "frames": frames("look.000", "look.001")})
    write_json(root, f"{folder}/relaxed_to_pressed.json",
               {"frames": frames(*[f"squeeze.{i:03d}" for i in range(TRANSITION_FRAMES)])})
    write_json(root, f"{folder}/pressed.json", {"skipFrames": 3, "frames": frames("pressed.000", "pressed.001")})


def asset(path):
    return {"asset": path}


def bulge_curve(root):
    # Widths by the offset from the kid along the channel: full at the kid, easing to nothing a
    # unit and a half before and behind it.
    write_json(root, "curves/line_bulge.json", {"pressureCurve": {"keys": [
        {"time": -1.5, "value": 0, "inTangent": 0, "outTangent": 0},
        {"time": 0, "value": 1, "inTangent": 0, "outTangent": 0},
        {"time": 1.5, "value": 0, "inTangent": 0, "outTangent": 0}]}})


def line_kid_template(root):
    """The kid's body rides its channel: the water under it pulls it (the group's force buffer
    reads the cell), its collider keeps it a ring's width from its neighbours, the channel bulges
    round it and its pictures follow how hard the kid behind squeezes it."""
    anim = "animations/line_kid/"
    kid_object = {"id": 1, "name": "LineKid", "components": [
        {"type": "PhysicsBody1D", "drag": 0.5}, {"type": "PhysicsBody1DInterpolation"},
        {"type": "PhysicsCollider1D", "physicsBodyObject": {"ref": 1}}, {"type": "Radius", "value": KID_RADIUS},
        {"type": "Position1D"}, {"type": "ObjectOnLine"}, {"type": "Fluid1DCellAtPosition"},
        {"type": "LineGraphGroupTransfer", "transitionRange": {"min": 1.5, "max": 2}},
        {"type": "LineGraphSelectionInput", "tangentDistance": 1.5},
        {"type": "LinePressure"}, {"type": "LineCharacterState"},
        {"type": "LineBulgeObject", "pressureCurveAsset": asset("curves/line_bulge.json"), "pressureWidth": BULGE_WIDTH},
        {"type": "SpriteRenderer", "sprite": asset("sprites/line_kid.sheet.json:paddle.000"), "sortingOrder": 2},
        {"type": "BillboardRotation"},
        {"type": "SpriteAnimationRendering", "renderers": [{"ref": 1}]},
        {"type": "SpriteAnimationPlayer", "currentAnim": asset(anim + "relaxed_paddle.json")},
        {"type": "LineCharacterAnimations",
         "relaxedAnimations": [asset(anim + "relaxed_paddle.json"), asset(anim + "relaxed_look.json")],
         "relaxedToPressedAnimation": asset(anim + "relaxed_to_pressed.json"),
         "pressedAnimation": asset(anim + "pressed.json")}]}
    write_json(root, "templates/line_kid.json", {"template": "line_kid", "objects": [kid_object]})


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../assets")
    write_sheet(root, "line_kid", kid_cells(), PIXELS_PER_UNIT)
    write_sheet(root, "line_opener", [("opener", opener(), (0.5, 0.3))], PIXELS_PER_UNIT)
    animations(root)
    bulge_curve(root)
    line_kid_template(root)


if __name__ == "__main__":
    main()
