#!/usr/bin/env python3
"""Writes what a kid falling from the sky and a kid ragdoll are made of:

    scripts/content/make_falling.py [asset folder]   # default: assets/

- sprites/fall_shadow.png and .sheet.json: the shadow at the landing point, in 8 sizes (it grows
  as the kid comes down);
- sprites/ragdoll_kid.png and .sheet.json: the ragdoll's head, body, arm and leg, seen from
  above, in the colours of sprites/kid.png;
- animations/falling/*.json: one fall, landing and bounce per variant angle, cut from the kid's
  own sheet (sprites/kid.sheet.json, made by make_kid.py), and the shadow;
- templates/falling_kid.json: the falling sub-object (FallingCharacter and its animations and
  sounds, the falling body as its child);
- templates/ragdoll_kid.json: six bodies on hinge joints, each one grabbable by a finger.

Standard library only and no random state: running it again writes the same bytes.
"""
import os
import sys

from canvas import Canvas, capsule, circle, ellipse, rounded_box
from sheet_files import write_json, write_sheet

PIXELS_PER_UNIT = 64
VARIANTS = [0, 90, 180, 270]  # view angles of the fall variants: right, away, left, toward the viewer
SHADOW_SIZES = 8
SHADOW = (40, 30, 50)
OUTLINE = (58, 44, 60)
SKIN, HAIR, SHIRT, PANTS, SHOE = (255, 214, 170), (142, 84, 46), (255, 150, 40), (70, 120, 210), (80, 56, 50)
EYE, CHEEK = (40, 30, 40), (255, 150, 150)
KID = "sprites/kid.sheet.json"

# The fall: start height (units above the landing point), downward speed, gravity and drag. It
# takes about 1.3 s; the woosh starts at 45 units, the shadow grows over the last 20.
FALL_HEIGHT, FALL_VELOCITY, FALL_FORCE, FALL_DRAG = 60.0, -10.0, -60.0, 1.0






def shadow_cells():
    cells = []
    for i in range(SHADOW_SIZES):
        t = i / (SHADOW_SIZES - 1)
        cell = Canvas(30, 12)
        cell.paint(ellipse(15, 6, 4 + 10 * t, 1.6 + 3.8 * t), SHADOW, alpha=0.12 + 0.28 * t)
        cells.append((f"shadow.000.{i:03d}", cell, (0.5, 0.5)))
    return cells


def ragdoll_cells():
    # The head lies face up, the top of the head toward the top of the screen: hair over the
    # forehead, eyes, rosy cheeks and a smile, as on the kid's own face.
    head = Canvas(22, 22)
    head.paint(circle(11, 11, 9.5), OUTLINE)
    head.paint(circle(11, 11, 8.3), SKIN)
    head.paint(ellipse(11, 5.2, 7.8, 4.0), HAIR)
    head.paint(circle(6.0, 6.6, 2.6), HAIR)
    head.paint(circle(16.0, 6.6, 2.6), HAIR)
    for ex in (7.6, 14.4):
        head.paint(ellipse(ex, 11.2, 1.3, 1.8), EYE)
        head.paint(circle(ex + (-1.0 if ex < 11 else 1.0), 14.0, 1.4), CHEEK, alpha=0.6)
    head.paint(capsule(9.0, 14.9, 11.0, 16.0, 0.75), EYE)
    head.paint(capsule(11.0, 16.0, 13.0, 14.9, 0.75), EYE)
    body = Canvas(20, 24)
    body.paint(rounded_box(10, 12, 9, 11, 4), OUTLINE)
    body.paint(rounded_box(10, 12, 7.8, 9.8, 3.4), SHIRT)
    arm = Canvas(8, 20)
    arm.paint(capsule(4, 4, 4, 16, 3.4), OUTLINE)
    arm.paint(capsule(4, 4, 4, 16, 2.4), SHIRT)
    arm.paint(circle(4, 16, 2.4), SKIN)
    leg = Canvas(10, 22)
    leg.paint(capsule(5, 4, 5, 18, 4.2), OUTLINE)
    leg.paint(capsule(5, 4, 5, 15, 3.2), PANTS)
    leg.paint(circle(5, 18, 3.2), SHOE)
    return [("head", head, (0.5, 0.5)), ("body", body, (0.5, 0.5)), ("arm", arm, (0.5, 0.5)),
            ("leg", leg, (0.5, 0.5))]


def frames(*sprites):
    return [{"spriteData": [{"sprites": [s]}]} for s in sprites]


def animations(root):
    """Per variant angle a (three digits): fall_a (the falling kid), drop_a, drop_to_bounce_a,
    bounce_a and bounce_to_lie_a (the landing chain); shadow (shared by every variant)."""
    write_json(root, "animations/falling/shadow.json",
               {"frames": frames(*[f"sprites/fall_shadow.sheet.json:shadow.000.{i:03d}" for i in range(SHADOW_SIZES)])})
    for angle in VARIANTS:
        a = f"{angle:03d}"
        chain = {
            f"fall_{a}": ({"skipFrames": 2}, [f"fall.{a}.000", f"fall.{a}.001"]),
            f"drop_{a}": ({}, [f"knockover.{a}.003"]),
            f"drop_to_bounce_{a}": ({"skipFrames": 1}, [f"knockover.{a}.002", f"knockover.{a}.001"]),
            f"bounce_{a}": ({"skipFrames": 1}, [f"knockover.{a}.002", f"knockover.{a}.003"]),
            f"bounce_to_lie_{a}": ({"skipFrames": 2}, [f"knockover_getup.{a}.000", f"lie.{a}.000"]),
        }
        for name, (extra, sprites) in chain.items():
            write_json(root, f"animations/falling/{name}.json",
                       dict(extra, frames=frames(*[f"{KID}:{s}" for s in sprites])))


def asset(path):
    return {"asset": path}


def falling_template(root):
    def variants(name):
        return [asset(f"animations/falling/{name}_{a:03d}.json") for a in VARIANTS]

    def sprite_player(object_id, sprite, anim, order, end_mode):
        """end_mode Clear: the landing chain ends showing nothing, which is when the kid takes over."""
        return [
            {"type": "SpriteRenderer", "sprite": asset(sprite), "sortingOrder": order},
            {"type": "BillboardRotation"},
            {"type": "SpriteAnimationRendering", "renderers": [{"ref": object_id}]},
            {"type": "SpriteAnimationPlayer", "endMode": end_mode, "queueEndMode": end_mode, "currentAnim": asset(anim)},
        ]

    kid = {"id": 2, "name": "FallingKid",
           "components": [{"type": "PhysicsBody1D", "position": FALL_HEIGHT, "velocity": FALL_VELOCITY,
                           "drag": FALL_DRAG},
                          {"type": "PhysicsConstantForce1D", "force": FALL_FORCE}]
           + sprite_player(2, f"{KID}:fall.270.000", "animations/falling/fall_270.json", 1, "Loop")}
    root_object = {
        "id": 1, "name": "FallFromSky",
        "components": sprite_player(1, "sprites/fall_shadow.sheet.json:shadow.000.000", "animations/falling/shadow.json", 0,
                                    "Clear") + [
            {"type": "FallingAnimations",
             "fallToDropKey": variants("fall"),
             "fallToDropShadow": [asset("animations/falling/shadow.json")] * len(VARIANTS),
             "drop": variants("drop"), "dropToBounce": variants("drop_to_bounce"), "bounce": variants("bounce"),
             "bounceToLie": variants("bounce_to_lie"), "angles": VARIANTS},
            {"type": "FallingCharacter", "fallingObject": {"ref": 2}},
            {"type": "FallingCharacterAudio", "impactSound": asset("sounds/impact.json"),
             "wooshSound": asset("sounds/woosh.json")},
            {"type": "FallingBody", "position": FALL_HEIGHT, "velocity": FALL_VELOCITY}],
        "children": [kid]}
    write_json(root, "templates/falling_kid.json", {"template": "falling_kid", "objects": [root_object]})


# The ragdoll lying on the ground, head up: (id, name, sprite, position, collider, hinge to the
# body: anchor on the part and limits in degrees).
PARTS = [
    (2, "Body", "body", (0.0, 0.0), {"type": "BoxCollider2D", "size": [0.26, 0.34]}, None),
    (3, "Head", "head", (0.0, 0.3), {"type": "CircleCollider2D", "radius": 0.15}, ((0.0, -0.12), 30)),
    (4, "ArmLeft", "arm", (-0.21, 0.04), {"type": "BoxCollider2D", "size": [0.1, 0.3]}, ((0.0, 0.11), 80)),
    (5, "ArmRight", "arm", (0.21, 0.04), {"type": "BoxCollider2D", "size": [0.1, 0.3]}, ((0.0, 0.11), 80)),
    (6, "LegLeft", "leg", (-0.07, -0.34), {"type": "BoxCollider2D", "size": [0.14, 0.32]}, ((0.0, 0.13), 45)),
    (7, "LegRight", "leg", (0.07, -0.34), {"type": "BoxCollider2D", "size": [0.14, 0.32]}, ((0.0, 0.13), 45)),
]


def ragdoll_parts(renderer, gravity, linear_drag, angular_drag):
    """The ragdoll's body parts as objects: each part's renderer (renderer(picture)), a body with
    the given gravity and drags, its collider, grabbable, and its hinge to the body with limits."""
    children = []
    for object_id, name, picture, (x, y), collider, hinge in PARTS:
        components = [renderer(picture),
                      {"type": "Rigidbody2D", "mass": 0.6 if hinge is None else 0.2, "gravityScale": gravity,
                       "linearDrag": linear_drag, "angularDrag": angular_drag},
                      collider, {"type": "Grabbable"}, {"type": "PhysicalGrabbable"}]
        if hinge is not None:
            (ax, ay), limit = hinge
            components.append({"type": "HingeJoint2D", "connectedBody": {"ref": 2}, "anchor": [ax, ay],
                               "useLimits": True, "lowerAngle": -limit, "upperAngle": limit})
        children.append({"id": object_id, "name": name, "layer": 8, "transform": {"position": [x, y, 0]},
                         "components": components})
    return children


def ragdoll_template(root):
    """A root without a body holds the parts side by side, so no body moves another's transform;
    every part but the body hangs on the body by a hinge."""
    def sprite(name, order):
        return {"type": "SpriteRenderer", "sprite": asset(f"sprites/ragdoll_kid.sheet.json:{name}"), "sortingOrder": order}

    children = ragdoll_parts(lambda picture: sprite(picture, 1 if picture == "head" else 0),
                             gravity=0, linear_drag=3, angular_drag=3)
    write_json(root, "templates/ragdoll_kid.json",
               {"template": "ragdoll_kid", "objects": [{"id": 1, "name": "RagdollKid", "components": [
                   # Fingers grab its parts; the group tells whether any part is held.
                   {"type": "GrabbableGroup", "grabbables": [{"ref": c["id"]} for c in children]},
                   # Round the places of its parts: where the ragdoll is, for a camera that follows it.
                   {"type": "WorldRectangle"}, {"type": "WorldRectangleFromChildren"}],
                   "children": children}]})


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../assets")
    write_sheet(root, "fall_shadow", shadow_cells(), PIXELS_PER_UNIT)
    write_sheet(root, "ragdoll_kid", ragdoll_cells(), PIXELS_PER_UNIT)
    animations(root)
    falling_template(root)
    ragdoll_template(root)


if __name__ == "__main__":
    main()
