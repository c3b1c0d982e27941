#!/usr/bin/env python3
"""Writes assets/input/chain_play.json: a child's play of the whole chain, from the game's start
to the menu after the last level (scripts/test runs it headless). One segment per game scene,
its frames counted from that scene's start, so a scene that takes longer moves nothing after it.

Every scene gets a tap on its background first (top middle, clear of the corner buttons); the
first also gets a press on Skip and on Home that slides off before it lifts, which answers
without leaving the scene. Then the play that finishes the scene: taps, drags and swipes at
screen pixels, 1280 x 720 from the bottom-left corner. The later levels' play comes from their
own inputs (canals_play.json, wall_play.json, holes_play.json, pond_play.json,
music_play.json: frames from the game's launch, as played from the level's start), cut at the
frames where their scenes start when played alone.

Standard library only: running it again writes the same bytes.
"""
import json
import math
import os
import sys

BACKGROUND = (640, 660)
SKIP, HOME, OFF_BUTTON = (1180, 620), (100, 620), (900, 480)
BLANKET, HI_BUBBLE = (595, 176), (270, 480)
NAPPERS = [(208, 420), (640, 420), (1072, 420)]
DIALOGUE_ROW = [(70, 370), (374, 370), (676, 370), (978, 370)]
# The row agrees once all four have turned; then a kid other than the last one tapped turns away
# (picked from the scene's random numbers, which a scripted play starts the same for the scene
# on every run) and a tap brings it back into line. DIALOGUE_AWAY is that kid's place in the row.
DIALOGUE_AWAY = 2
FLOCK_BALL, FLOCK_BLANKET = (300, 200), (960, 340)  # the ball's lower half, clear of the kids
SWIPE_XS = [120, 270, 440, 520, 690, 840]
RAGDOLL_SAND, RAGDOLL_SAND_TAPS = (400, 200), 22
RAGDOLL_FLINGS = [(396, ((640, 360), (940, 370))), (516, ((260, 380), (20, 370)))]
STIR_CENTRE, STIR_RADIUS = (520, 370), 120  # the circle starts at the stick's foot
# The later levels played alone: a level starts after this frame, and its later scenes after
# these frames (as logged by the run of each level alone).
LEVEL_START = 33
LATER_LEVELS = [("canals", [("Canals", LEVEL_START), ("Dig", 1344)]),
                ("wall", [("Wall", 32)]),
                ("holes", [("Holes", LEVEL_START), ("FallingHoles", 1014)]),
                ("pond", [("Pond", LEVEL_START), ("Swimmers", 1827)]),
                ("music", [("Music", 32), ("Claps", 639)])]
# A touch boops once per press and stays quiet for 0.2 s: the pond's taps come no closer than that,
# so each is heard. The taps that follow the pond's own play step along the upper brook, so a
# runner that comes round again in step with them is still met.
POND_TAP_EVERY, POND_MORE_TAPS, POND_TAP_Y = 14, 200, 455
POND_TAP_XS = [520, 600, 680, 760, 840]
# The menu after the last level is no game scene: the last segment goes on into it, and taps its
# background (frames from the last scene's start, well after it has ended).
MENU_TAPS = [(1000, BACKGROUND), (1100, (640, 120))]


class Segment:
    def __init__(self, scene):
        self.scene, self.frames = scene, []

    def _at(self, frame, touches):
        assert not self.frames or self.frames[-1]["frame"] < frame, (self.scene, frame)
        self.frames.append({"frame": frame, "touches": touches})

    def tap(self, frame, p, hold=4):
        self._at(frame, [{"id": 0, "position": list(p)}])
        self._at(frame + hold, [])

    def drag(self, frame, a, b, count):
        for i in range(count + 1):
            t = i / count
            self._at(frame + i, [{"id": 0, "position": [round(a[0] + (b[0] - a[0]) * t),
                                                        round(a[1] + (b[1] - a[1]) * t)]}])
        self._at(frame + count + 1, [])

    def press_off(self, frame, button):
        # Down on a button, slid off it and lifted there: the press answers, nothing is clicked.
        self._at(frame, [{"id": 0, "position": list(button)}])
        self._at(frame + 6, [{"id": 0, "position": list(OFF_BUTTON)}])
        self._at(frame + 10, [])

    def swipe_up(self, frame, x):
        self.drag(frame, (x, 120), (x, 180), 6)

    def stir(self, frame, turns, steps=48):
        points = [(round(STIR_CENTRE[0] + STIR_RADIUS * math.cos(2 * math.pi * i / steps)),
                   round(STIR_CENTRE[1] + STIR_RADIUS * 0.6 * math.sin(2 * math.pi * i / steps)))
                  for i in range(steps * turns + 1)]
        for i, p in enumerate(points):
            self._at(frame + i * 2, [{"id": 0, "position": list(p)}])
        self._at(frame + len(points) * 2, [])

    def json(self):
        return {"scene": self.scene, "frames": self.frames}


def scene(name):
    s = Segment(name)
    s.tap(10, BACKGROUND)
    return s


def taps(s, start, every, count, p):
    for i in range(count):
        s.tap(start + i * every, p)


def opening(first, blanket_at, crowd_at, sounds_at, presses_off=()):
    # The three scenes the meadow and the beach both open with, tapped on the blanket: the first
    # scene six times, the crowd four and the sounds eight, every 90 frames from the given frames.
    # presses_off: (frame, button) presses that slide off a button in the first scene, before that.
    out = [scene(first), scene("Crowd"), scene("Sounds")]
    for frame, button in presses_off:
        out[0].press_off(frame, button)
    for s, start, count in zip(out, (blanket_at, crowd_at, sounds_at), (6, 4, 8)):
        taps(s, start, 90, count, BLANKET)
    return out


def meadow():
    out = opening("Meadow", 112, 43, 44, presses_off=[(30, SKIP), (50, HOME)])
    s = scene("Greeting")
    taps(s, 85, 90, 4, BLANKET)
    for i in range(12):
        s.tap(445 + i * 90, BLANKET)
        s.tap(490 + i * 90, HI_BUBBLE)
    out.append(s)
    s = scene("Naptime")
    s.tap(65, BLANKET)
    for i, p in enumerate(NAPPERS):
        s.tap(145 + 40 * i, p)
    out.append(s)
    s = scene("Field")
    taps(s, 60, 120, 5, (420, 300))
    out.append(s)
    s = scene("Dialogue")
    for i, p in enumerate(DIALOGUE_ROW):
        s.tap(81 + 30 * i, p)
    s.tap(441, DIALOGUE_ROW[DIALOGUE_AWAY])
    out.append(s)
    return out


def beach():
    out = opening("Beach", 17, 44, 69)
    s = scene("Ragdoll")
    # Taps on the sand round the ragdoll first. Then it is flung from the middle of the screen
    # across its right edge: the camera snaps to the next screen, where the ragdoll comes to rest
    # near the left edge; flung back from there.
    taps(s, 30, 15, RAGDOLL_SAND_TAPS, RAGDOLL_SAND)
    for frame, (a, b) in RAGDOLL_FLINGS:
        s.drag(frame, a, b, 6)
    out.append(s)
    s = scene("Shaft")
    for i in range(12):
        s.swipe_up(21 + 30 * i, SWIPE_XS[i % len(SWIPE_XS)])
    out.append(s)
    s = scene("Flock")
    # The ball led slowly onto the blanket, the flock after it, and rolled about on it.
    s.drag(40, FLOCK_BALL, FLOCK_BLANKET, 300)
    s.drag(360, FLOCK_BLANKET, (FLOCK_BLANKET[0] + 80, FLOCK_BLANKET[1]), 400)
    out.append(s)
    s = scene("Stir")
    s.stir(60, 4)
    out.append(s)
    s = scene("Channels")
    taps(s, 60, 120, 5, (640, 360))
    out.append(s)
    return out


def spaced_taps(s, every):
    # The same segment without the taps that land sooner than `every` frames after the last one
    # kept (a tap is a press and its lift).
    out, last, skipping = Segment(s.scene), None, False
    for e in s.frames:
        if e["touches"]:
            skipping = last is not None and e["frame"] - last < every
            if not skipping:
                last = e["frame"]
        if not skipping:
            out._at(e["frame"], e["touches"])
    return out


def later_level(root, name, scenes):
    with open(os.path.join(root, f"input/{name}_play.json")) as f:
        frames = json.load(f)["frames"]
    out = []
    for i, (scene_name, start) in enumerate(scenes):
        end = scenes[i + 1][1] if i + 1 < len(scenes) else None
        s = scene(scene_name)
        for e in frames:
            if e["frame"] > start and (end is None or e["frame"] <= end) and e["frame"] - start > 20:
                s._at(e["frame"] - start, e.get("touches", []))
        if s.frames[-1]["touches"]:
            s._at(s.frames[-1]["frame"] + 1, [])
        if scene_name == "Pond":
            s = spaced_taps(s, POND_TAP_EVERY)
        out.append(s)
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../assets")
    segments = meadow() + beach()
    for name, scenes in LATER_LEVELS:
        segments += later_level(root, name, scenes)
    # In the chain the brooks' runners come at other moments than in the pond played alone, and
    # one left unturned comes round again: the quick taps along the upper brook's middle go on
    # until every runner is turned (those after the scene's end go nowhere).
    pond = next(s for s in segments if s.scene == "Pond")
    first = pond.frames[-1]["frame"] + POND_TAP_EVERY
    for i in range(POND_MORE_TAPS):
        pond.tap(first + i * POND_TAP_EVERY, (POND_TAP_XS[i % len(POND_TAP_XS)], POND_TAP_Y))
    for frame, p in MENU_TAPS:
        segments[-1].tap(frame, p)
    with open(os.path.join(root, "input/chain_play.json"), "w") as f:
        json.dump({"touchSupported": True, "mousePresent": False,
                   "scenes": [s.json() for s in segments]}, f)
        f.write("\n")


if __name__ == "__main__":
    main()
