#!/usr/bin/env python3
"""Writes what the squeeze wall is made of:

    scripts/content/make_squeeze.py [asset folder]   # default: assets/

- sprites/squeeze_kid.png and .sheet.json: a kid stuck in a hole, in SQUEEZE_FRAMES frames from
  only its face in the hole (frame 0) to stretched far out of it, its mouth an "O";
- sprites/squeeze_hole.png and .sheet.json: the hole in the wall at rest and its wobble, the rim
  squashed flat and springing back after a kid popped out (drawn over the resting hole, then
  cleared);
- animations/squeeze/kid_squeeze.json and hole_wobble.json;
- templates/squeeze_kid.json: the kid in the wall (its frame picked by how far its hidden body,
  the physics source, is pulled; the squeak; the wall's pressure);
- templates/squeeze_puppet.json: the ragdoll a kid becomes when it pops out, its parts on hinges,
  and its projected shadow on the scene's floor object named SHADOW_SURFACE.

The kid's root is drawn at a quarter scale so that the source's pull of 2 local units (frame 0 at
local height 1, the last at -1) is half a unit on the ground: the wall's spring, four times as
stiff as a finger's hold, lets a finger dragging about 2.5 units pull a kid out. Its pictures
are drawn at a quarter of the pixels per unit to show unscaled.

Standard library only and no random state: running it again writes the same bytes.
"""
import os
import sys

from canvas import Canvas, capsule, circle, ellipse
from make_falling import PARTS, frames, ragdoll_parts
from sheet_files import write_json, write_sheet

SHADOW_SURFACE = "ShadowFloor"  # the name of the floor object a scene's tumbling kids' shadows lie on

PIXELS_PER_UNIT = 40  # the wall's kids are drawn larger than the others: faces a child can take hold of
KID_SCALE = 0.25  # the squeeze kid's root scale
SQUEEZE_FRAMES = 16
WOBBLE_FRAMES = 8
REST_HEIGHT = 1.3   # the source's local height at rest: a little deeper than frame 0 starts
SPRING_REST = 0.2   # SqueezePressure.defaultPos: the wall anchor's rest along the hole's up
HOLE_BACK = REST_HEIGHT * KID_SCALE - SPRING_REST  # the wall body behind the hole, above its centre
# kg: light enough that a finger's hold (at most 1000 N) outpulls the wall's stiff spring
# (10 Hz, so 395 N per unit at this mass) all the way to the pop.
SOURCE_MASS = 0.1
OUTLINE = (58, 44, 60)
SKIN, HAIR, SHIRT = (255, 214, 170), (142, 84, 46), (255, 150, 40)
EYE, CHEEK, MOUTH = (40, 30, 40), (255, 150, 150), (150, 50, 60)
HOLE_DARK, HOLE_RIM = (48, 36, 52), (150, 104, 82)

KID_W, KID_H = 52, 150     # a cell: the hole's centre 26 px from its top
HOLE_Y = 26
STRETCH = 70               # px the head moves down from the hole at the last frame: about as far as the finger




def face(c, x, y, t):
    c.paint(circle(x, y, 14.5), OUTLINE)
    c.paint(circle(x, y, 13.2), SKIN)
    c.paint(ellipse(x, y - 8, 11.5, 6.0), HAIR)
    for ex in (x - 5.2, x + 5.2):
        c.paint(ellipse(ex, y - 0.5, 1.5, 2.1 + 0.6 * t), EYE)
        c.paint(circle(ex + (-1.5 if ex < x else 1.5), y + 4.5, 2.0), CHEEK, alpha=0.6)
    if t < 0.2:  # a smile inside, an "O" of surprise once it is pulled
        c.paint(capsule(x - 3, y + 5.6, x, y + 7, 0.8), EYE)
        c.paint(capsule(x, y + 7, x + 3, y + 5.6, 0.8), EYE)
    else:
        c.paint(ellipse(x, y + 6.5, 2.2 + 1.2 * t, 2.4 + 1.6 * t), MOUTH)


def squeeze_cells():
    cells = []
    for i in range(SQUEEZE_FRAMES):
        t = i / (SQUEEZE_FRAMES - 1)
        c = Canvas(KID_W, KID_H)
        head_y = HOLE_Y + STRETCH * t
        if t > 0:  # the body stretched thin between the hole and the head, arms held tight
            width = 10.5 - 4.0 * t
            c.paint(capsule(KID_W / 2, HOLE_Y, KID_W / 2, head_y, width + 1.3), OUTLINE)
            c.paint(capsule(KID_W / 2, HOLE_Y, KID_W / 2, head_y, width), SHIRT)
            for side in (-1, 1):
                hx = KID_W / 2 + side * (width + 2.5)
                c.paint(capsule(KID_W / 2 + side * width * 0.6, HOLE_Y + 6, hx, head_y - 10, 2.8), OUTLINE)
                c.paint(capsule(KID_W / 2 + side * width * 0.6, HOLE_Y + 6, hx, head_y - 10, 1.8), SHIRT)
                c.paint(circle(hx, head_y - 10, 2.4), SKIN)
        face(c, KID_W / 2, head_y, t)
        cells.append((f"squeeze.{i:03d}", c, (0.5, 1 - HOLE_Y / KID_H)))
    return cells


def hole_cell(squash):
    """The hole, its rim squashed to `squash` of its height (1 at rest). The rim never shrinks
    below its rest size, so a wobble frame drawn over the resting hole hides it."""
    c = Canvas(56, 40)
    c.paint(ellipse(28, 20, max(24, 24 + 3 * (1 - squash)), max(17, 16 * squash + 1)), HOLE_RIM)
    c.paint(ellipse(28, 20, 19 + 3 * (1 - squash), 12 * squash), HOLE_DARK)
    c.paint(ellipse(28, 15 + 4 * (1 - squash), 12, 3 * squash), (255, 255, 255), alpha=0.08)
    return c


WOBBLE = [0.3, 1.25, 0.8, 1.12, 0.92, 1.05, 0.98, 1.0]  # the rim's height, frame by frame


def hole_cells():
    cells = [("hole.rest", hole_cell(1.0), (0.5, 0.5))]
    cells += [(f"hole.wobble.{i:03d}", hole_cell(s), (0.5, 0.5)) for i, s in enumerate(WOBBLE)]
    return cells


def asset(path):
    return {"asset": path}


def animations(root):
    write_json(root, "animations/squeeze/kid_squeeze.json",
               {"frames": frames(*[f"sprites/squeeze_kid.sheet.json:squeeze.{i:03d}" for i in range(SQUEEZE_FRAMES)])})
    write_json(root, "animations/squeeze/hole_wobble.json",
               {"skipFrames": 1, "frames": frames(*[f"sprites/squeeze_hole.sheet.json:hole.wobble.{i:03d}"
                                                    for i in range(len(WOBBLE))])})


def squeeze_kid_template(root):
    inverse = 1 / KID_SCALE
    source = {"id": 2, "name": "Source", "layer": 8,
              "transform": {"position": [0, REST_HEIGHT, 0], "scale": [inverse, inverse, 1]},
              "components": [
                  {"type": "Rigidbody2D", "mass": SOURCE_MASS, "gravityScale": 0, "linearDrag": 15, "freezeRotation": True},
                  # Over the kid's face at rest, so a finger on the face takes hold of the source.
                  {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": True,
                   "offset": [0, -REST_HEIGHT * KID_SCALE]},
                  {"type": "Grabbable", "grabEnabled": False}, {"type": "PhysicalGrabbable"},
                  # Tied to the hole's wall body when spawned; the wall sets the anchor each step.
                  {"type": "SpringJoint2D", "autoConfigureDistance": False, "distance": 0, "frequency": 1,
                   "dampingRatio": 0.7, "autoConfigureConnectedAnchor": False, "connectedAnchor": [0, SPRING_REST]},
                  {"type": "SliderJoint2D", "angle": 90, "autoConfigureConnectedAnchor": False,
                   "connectedAnchor": [0, 0]}]}
    kid = {"id": 1, "name": "SqueezeKid", "transform": {"scale": [KID_SCALE, KID_SCALE, 1]}, "components": [
        {"type": "SpriteRenderer", "sprite": asset("sprites/squeeze_kid.sheet.json:squeeze.000"), "sortingOrder": 2},
        {"type": "SpriteAnimationRendering", "renderers": [{"ref": 1}]},
        {"type": "SpriteAnimationPlayer", "currentAnim": asset("animations/squeeze/kid_squeeze.json")},
        {"type": "SqueezeCharacter"},
        {"type": "SqueezeInput", "physicsSourceObject": {"ref": 2}, "physicsColliderObject": {"ref": 2}},
        {"type": "SqueezeAnimationId"},
        {"type": "SqueezeCharacterAnimations", "squeeze": [asset("animations/squeeze/kid_squeeze.json")]},
        {"type": "SqueezeAudio", "soundDefinition": asset("sounds/squeak.json")},
        {"type": "SqueezePressure", "defaultPos": SPRING_REST}], "children": [source]}
    write_json(root, "templates/squeeze_kid.json", {"template": "squeeze_kid", "objects": [kid]})


def squeeze_puppet_template(root):
    """The kid out of its hole: the ragdoll's parts, falling down the wall (gravity pulls down
    the screen) and tumbling on their hinges, to a heap at the wall's foot that fingers can drag."""
    children = ragdoll_parts(
        lambda picture: {"type": "SpriteRenderer", "sprite": asset(f"sprites/ragdoll_kid.sheet.json:{picture}"),
                         "sortingOrder": 4 if picture == "head" else 3},
        gravity=0.6, linear_drag=0.5, angular_drag=1)
    body_id = next(part[0] for part in PARTS if part[5] is None)
    shadow = projected_shadow(max(part[0] for part in PARTS) + 1, body_id)
    write_json(root, "templates/squeeze_puppet.json",
               {"template": "squeeze_puppet", "objects": [{"id": 1, "name": "SqueezePuppet", "components": [
                   {"type": "GrabbableGroup", "grabbables": [{"ref": c["id"]} for c in children]}],
                   "children": children + [shadow]}]})


def projected_shadow(object_id, source_id):
    # On the floor of the scene's object named SHADOW_SURFACE (a template can name no scene
    # object), under the body, turning with it; a child of the puppet's unmoving root, so the
    # parts' tumbling does not turn the shadow itself.
    anim = asset("animations/shadow/projected_shadow.json")
    return {"id": object_id, "name": "Shadow", "components": [
        {"type": "SpriteRenderer", "sprite": asset("sprites/projected_shadow.sheet.json:turn.000.000"),
         "sortingOrder": 1},
        {"type": "SpriteAnimationRendering", "renderers": [{"ref": object_id}]},
        {"type": "SpriteAnimationPlayer", "currentAnim": anim},
        {"type": "ProjectedShadow", "sourceObject": {"ref": source_id}, "targetSurfaceName": SHADOW_SURFACE,
         "maxScaleDist": 0.5, "zeroScaleDist": 8, "depthOffset": 0},
        {"type": "ProjectedShadowAnimation", "anim": anim}]}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    write_sheet(root, "squeeze_kid", squeeze_cells(), PIXELS_PER_UNIT * KID_SCALE)
    write_sheet(root, "squeeze_hole", hole_cells(), PIXELS_PER_UNIT)
    animations(root)
    squeeze_kid_template(root)
    squeeze_puppet_template(root)


if __name__ == "__main__":
    main()
