#!/usr/bin/env python3
"""Writes the kid's pointing arms: the arm animations and one side-data file per arm.

The arms reuse the kid's pictures (the held-out arms "point#left" and "point#right" and the
standing kid of sprites/kid.sheet.json, drawn by make_kid.py), so no pixels are drawn here.
Running it again writes the same bytes:

    scripts/content/make_pointing.py [asset folder]   # default: assets/

It reads animations/kid/stand.json and animations/kid/point#<side>.json and writes, per side,
animations/kid/stand_to_point#<side>.json (raising), point_to_stand#<side>.json (lowering),
point_exit#<side>.json (leaving the arm's range toward the other arm), point#<side>+boil.json
(the held-out arm while talking) and pointing/kid_<side>.json.

The ranges are view angles (degrees, counter-clockwise, 0 toward screen right): the right arm
covers the right half of the view and the left arm the left half, each widened so that they
overlap by 45 degrees straight up and straight down, where the kid uses the arm it prefers.
An arm's exit angle lies inside the other arm's range, so an arm change always lands on an arm.
"""
import json
import os
import sys

INTERVAL = 22.5
SIDES = {
    # side: (minBase, maxBase, boil angle): min = minBase - INTERVAL / 2, max = maxBase + INTERVAL / 2
    "right": (-101.25, 101.25, 0.0),
    "left": (78.75, 281.25, 180.0),
}


def read(root, name):
    with open(os.path.join(root, "animations", "kid", name + ".json")) as f:
        return json.load(f)


def write(root, path, data):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    stand = read(root, "stand")["frames"][0]
    for side, (min_base, max_base, boil_angle) in SIDES.items():
        held, wobble = read(root, f"point#{side}")["frames"]
        # The arm never changes hands in a mirrored picture.
        anims = {
            f"stand_to_point#{side}": {"frames": [stand, held], "skipFrames": 1, "allowMirror": False},
            f"point_to_stand#{side}": {"frames": [held, stand], "skipFrames": 1, "allowMirror": False},
            f"point_exit#{side}": {"frames": [held, stand], "skipFrames": 0, "allowMirror": False},
            f"point#{side}+boil": {"frames": [held, wobble], "skipFrames": 1, "allowMirror": False},
        }
        for name, anim in anims.items():
            write(root, f"animations/kid/{name}.json", anim)

        def ref(name):
            return {"asset": f"animations/kid/{name}.json"}

        write(root, f"pointing/kid_{side}.json", {
            "interval": INTERVAL,
            "minBase": min_base,
            "maxBase": max_base,
            "pointingAnim": ref(f"point#{side}"),
            "standToPointingAnim": ref(f"stand_to_point#{side}"),
            "pointingToStandAnim": ref(f"point_to_stand#{side}"),
            "minExitAnim": ref(f"point_exit#{side}"),
            "maxExitAnim": ref(f"point_exit#{side}"),
            "pointingBoilAnim": ref(f"point#{side}+boil"),
            "pointingBoilAngle": boil_angle,
        })
    print(f"{len(SIDES)} arms, {4 * len(SIDES)} animations")


if __name__ == "__main__":
    main()
