#!/usr/bin/env python3
"""Draws the clapping kid, writes its clap animations, clap table, sounds and template.

Deterministic (standard library and sox in repeatable mode), so running it again writes the same
bytes:

    scripts/content/make_clappers.py [asset folder]   # default: assets/

The clapper is make_kid.py's kid seen from the front, its arms bent to hold its hands at one of
three heights: low (at the tummy), mid (at the chest) and high (over the head). It writes

- sprites/<look>_clap.png for every look of make_kid.py (the same rectangles, other colours) and
  sprites/kid_clap.sheet.json, whose sprites are named clap.<pose>.<index>;
- animations/clap/*.json: standing, raising the hands, holding them ready, one clap (the frame
  where the hands meet carries the event `clap`; a raise of the hands starts with `prepareclap`),
  the beat between two claps, and the ways down and between heights, each at the three heights;
- animations/clap/clap_table.json, the clap table (NewClapResources) naming them;
- sounds/clap.wav (a short bright burst of noise) and sounds/prepare_clap.wav (a soft rustle of
  sleeves), with their definitions;
- templates/clapper.json, the kid of a clapping row.
"""
import json
import os
import subprocess
import sys

import make_kid as kid
from png_file import write_png

HEIGHTS = ("low", "mid", "high")
SHOULDER_Y = 32  # the shoulders' line in the frame (make_kid.py: the body's middle less 5)
# Per height: the elbows' (x from the middle, y) and the hands' y; the hands are apart by
# OPEN either side of the middle when ready and meet at MEET.
ELBOWS = {"low": (13, 45), "mid": (15, 42), "high": (15, 14)}
HAND_Y = {"low": 46, "mid": 36, "high": 4}
OPEN, HALF, MEET = 10.0, 6.0, 3.0
STAND_ELBOW, STAND_HAND = (10, 39), (11, 46)  # arms hanging down
SPARK = (255, 236, 120)


def lerp(a, b, t):
    return a + (b - a) * t


def arm_pose(height, spread, t=1.0):
    """Elbow and hand of the right arm (x from the middle), `t` of the way from hanging down to the
    height, the hands `spread` from the middle."""
    ex, ey = ELBOWS[height]
    return ((lerp(STAND_ELBOW[0], ex, t), lerp(STAND_ELBOW[1], ey, t)),
            (lerp(STAND_HAND[0], spread, t), lerp(STAND_HAND[1], HAND_Y[height], t)))


def between(height_a, height_b, t):
    """Arms at the ready, `t` of the way from one height to another."""
    (ea, ha), (eb, hb) = arm_pose(height_a, OPEN), arm_pose(height_b, OPEN)
    return ((lerp(ea[0], eb[0], t), lerp(ea[1], eb[1], t)), (lerp(ha[0], hb[0], t), lerp(ha[1], hb[1], t)))


def clapper(cell, look, arms, spark=False, bob=0.0):
    """The kid facing the viewer with its arms at `arms` (elbow and hand of the right arm; the left
    mirrors it), a burst of little lines round the hands where they meet when `spark`."""
    (ex, ey), (hx, hy) = arms
    body_y, head_y = 37 + bob, 23 + bob
    parts = []
    for side in (-1, 1):
        hip = (32 + side * 4, 45 + bob)
        parts += [(capsule(*hip, 32 + side * 4, kid.GROUND - 3, 3.4), look["pants"]),
                  (kid.ellipse(32 + side * 4, kid.GROUND - 1.5, 4.2, 2.8), kid.SHOE)]
    parts += [(kid.ellipse(32, body_y, 8.5, 9.5), look["shirt"]), (kid.ellipse(32, body_y + 6, 7.5, 3.2), look["shirtDark"])]
    for shape, _ in parts:
        cell.paint(shape, kid.OUTLINE, grow=1.3)
    for shape, color in parts:
        cell.paint(shape, color)
    head(cell, look, head_y)
    arm_shapes = []
    for side in (-1, 1):
        shoulder = (32 + side * 8, SHOULDER_Y + bob)
        elbow, hand = (32 + side * ex, ey + bob), (32 + side * hx, hy + bob)
        arm_shapes += [(capsule(*shoulder, *elbow, 2.8), look["shirt"]), (capsule(*elbow, *hand, 2.6), look["shirt"]),
                       (kid.circle(*hand, 3.2), look["skin"])]
    for shape, _ in arm_shapes:
        cell.paint(shape, kid.OUTLINE, grow=1.3)
    for shape, color in arm_shapes:
        cell.paint(shape, color)
    if spark:
        for dx, dy, tx, ty in ((-6, -4, -11, -8), (6, -4, 11, -8), (0, -6, 0, -12), (-7, 2, -12, 3), (7, 2, 12, 3)):
            cell.paint(capsule(32 + dx, hy + bob + dy, 32 + tx, hy + bob + ty, 1.2), SPARK)


def capsule(ax, ay, bx, by, r):
    return kid.capsule(ax, ay, bx, by, r)


def head(cell, look, y):
    r = 11.5
    cell.paint(kid.circle(32, y, r), kid.OUTLINE, grow=1.3)
    cell.paint(kid.circle(32, y, r), look["skin"])
    cell.paint(kid.circle(32, y - 9, r - 2), look["hair"])
    for side in (-1, 1):
        cell.paint(kid.ellipse(32 + side * 4.5, y + 2.5, 1.6, 2.3), kid.EYE)
        cell.paint(kid.circle(32 + side * 6, y + 5.5, 1.6), look["cheek"], alpha=0.6)
    # An open, happy mouth.
    cell.paint(kid.ellipse(32, y + 7, 2.4, 1.6), kid.EYE)


# ---- the poses: sprite base name -> list of (arms, spark, bob) ----

def poses():
    out = {"stand": [(arm_pose("low", OPEN, 0.0), False, 0.0)]}
    for h in HEIGHTS:
        out[f"raise_{h}"] = [(arm_pose(h, OPEN, t), False, 0.0) for t in (0.35, 0.7)]
        out[f"ready_{h}"] = [(arm_pose(h, OPEN), False, 0.0)]
        out[f"clap_{h}"] = [(arm_pose(h, HALF), False, 0.0), (arm_pose(h, MEET), True, 0.4), (arm_pose(h, HALF), False, 0.0)]
        for to in HEIGHTS:
            if to != h:
                out[f"move_{h}_{to}"] = [(between(h, to, t), False, 0.0) for t in (0.35, 0.7)]
    return out


def sprite(pose, i):
    return f"clap.{pose}.{i:03}"


def frames(sheet, pose, count, events=None, reverse=False):
    order = list(range(count))[::-1] if reverse else list(range(count))
    out = []
    for k, i in enumerate(order):
        frame = {"spriteData": [{"sprites": [f"{sheet}:{sprite(pose, i)}"]}]}
        if events and k in events:
            frame["events"] = events[k]
        out.append(frame)
    return out


def animations(sheet, counts):
    """The clap animations by file name (under animations/clap/)."""
    f = lambda pose, **kw: frames(sheet, pose, counts[pose], **kw)  # noqa: E731
    # Standing is short: a clapper decides its next state only once what it plays has ended.
    anims = {"stand": {"frames": f("stand"), "skipFrames": 1}}
    for h in HEIGHTS:
        anims[f"stand_to_ready_{h}"] = {"frames": f(f"raise_{h}", events={0: ["prepareclap"]}), "skipFrames": 0}
        anims[f"ready_to_stand_{h}"] = {"frames": f(f"raise_{h}", reverse=True), "skipFrames": 0}
        anims[f"ready_{h}"] = {"frames": f(f"ready_{h}"), "skipFrames": 3}
        # One clap: the hands come together (the sound), then part again.
        anims[f"clap_{h}"] = {"frames": f(f"clap_{h}", events={1: ["clap"]}) + f(f"ready_{h}"), "skipFrames": 1}
        anims[f"clap_to_clap_{h}"] = {"frames": f(f"ready_{h}"), "skipFrames": 1}
        for to in HEIGHTS:
            if to != h:
                anims[f"ready_{h}_to_clap_{to}"] = {"frames": f(f"move_{h}_{to}", events={0: ["prepareclap"]}),
                                                    "skipFrames": 1}
    return anims


def clap_table():
    a = lambda name: {"asset": f"animations/clap/{name}.json"}  # noqa: E731
    per = lambda pattern: [a(pattern.format(h=h)) for h in HEIGHTS]  # noqa: E731
    table = {"standAnims": [a("stand")], "clapToReadyAnims": per("ready_{h}"), "readyAnims": per("ready_{h}"),
             "standToClapAnims": per("stand_to_ready_{h}"), "clapAnims": per("clap_{h}"),
             "clapToClapAnims": per("clap_to_clap_{h}"), "standToReadyAnims": per("stand_to_ready_{h}"),
             "readyToStandAnims": per("ready_to_stand_{h}"), "clapToStandAnims": per("ready_to_stand_{h}")}
    # readyToClap<To>Anims[from]: the way from the ready pose at one height to clapping at another.
    for to in HEIGHTS:
        table[f"readyToClap{to.capitalize()}Anims"] = [
            a(f"ready_{to}") if h == to else a(f"ready_{h}_to_clap_{to}") for h in HEIGHTS]
    return table


def clapper_template():
    return {"template": "clapper", "objects": [
        {"id": 1, "name": "Clapper", "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
            {"type": "BoxCollider2D", "offset": [0, 0.45], "size": [0.7, 0.95], "isTrigger": True},
            {"type": "SpriteRenderer", "sprite": {"asset": "sprites/kid_clap.sheet.json:clap.stand.000"}},
            {"type": "BillboardRotation"},
            {"type": "SpriteAnimationRendering", "renderers": [{"ref": 1}]},
            {"type": "SpriteAnimationPlayer", "endMode": "Clear", "queueEndMode": "Clear"},
            {"type": "SpriteAnimationPlayerEvents"},
            {"type": "NewClap", "clapResources": {"asset": "animations/clap/clap_table.json"}},
            {"type": "NewClapAudio", "clapSound": {"asset": "sounds/clap.json"},
             "prepareSound": {"asset": "sounds/prepare_clap.json"}}]}]}


def write_json(root, path, data):
    with open(os.path.join(root, path), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def sheet_files(root, all_poses):
    """One texture per look and the sheet (rectangles and pivots shared by every look)."""
    layout, places, names = None, None, []
    for look in kid.LOOKS:
        cuts = []
        for pose, frames_ in all_poses.items():
            for i, (arms, spark, bob) in enumerate(frames_):
                cell = kid.Cell()
                clapper(cell, look, arms, spark, bob)
                cuts.append(cell.cut())
                if layout is None:
                    names.append(sprite(pose, i))
        shape = [(left, top, len(cut[0]), len(cut)) for left, top, cut in cuts]
        if layout is None:
            layout = shape
            width, height, places = kid.pack([(w, h) for _, _, w, h in shape])
        pixels = [[0] * (width * 4) for _ in range(height)]
        for (_, _, cut), (ox, oy) in zip(cuts, places):
            kid.blit_extruded(pixels, cut, ox, oy)
        write_png(os.path.join(root, "sprites", look["name"] + "_clap.png"), width, height, pixels)
    sprites = [{"name": name, "rect": [ox, oy, w, h],
                "pivot": [round((kid.FEET_X - left) / w, 6), round((top + h - kid.GROUND) / h, 6)]}
               for name, (left, top, w, h), (ox, oy) in zip(names, layout, places)]
    write_json(root, "sprites/kid_clap.sheet.json",
               {"texture": "sprites/kid_clap.png", "pixelsPerUnit": kid.PIXELS_PER_UNIT, "sprites": sprites})


def sounds(root):
    s = ["sox", "-R", "-n", "-r", "48000", "-c", "1", "-b", "16"]
    # A hand clap: a bright burst of noise that dies away within a tenth of a second.
    subprocess.run(s + [os.path.join(root, "sounds/clap.wav"), "synth", "0.12", "whitenoise",
                        "fade", "l", "0.001", "0.12", "0.11", "sinc", "700-6000", "gain", "-n", "-4"], check=True)
    # Hands going up: a soft, short rustle of sleeves, well under the clap.
    subprocess.run(s + [os.path.join(root, "sounds/prepare_clap.wav"), "synth", "0.2", "pinknoise",
                        "fade", "h", "0.07", "0.2", "0.12", "sinc", "1500-5000", "gain", "-n", "-20"], check=True)
    effects = {"mixer": "sounds/mixer.json", "group": "Effects"}
    write_json(root, "sounds/clap.json", {"clips": ["sounds/clap.wav"], "minVolume": 0.8, "maxVolume": 1,
                                          "minPitch": 0.9, "maxPitch": 1.15, "randomPitch": True, "mixerGroup": effects})
    write_json(root, "sounds/prepare_clap.json", {"clips": ["sounds/prepare_clap.wav"], "maxVolume": 0.6,
                                                  "minPitch": 0.9, "maxPitch": 1.1, "randomPitch": True,
                                                  "mixerGroup": effects})


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    for folder in ("sprites", "animations/clap", "templates", "sounds"):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
    all_poses = poses()
    sheet_files(root, all_poses)
    counts = {pose: len(f) for pose, f in all_poses.items()}
    for name, anim in animations("sprites/kid_clap.sheet.json", counts).items():
        write_json(root, f"animations/clap/{name}.json", anim)
    write_json(root, "animations/clap/clap_table.json", clap_table())
    write_json(root, "templates/clapper.json", clapper_template())
    sounds(root)


if __name__ == "__main__":
    main()
