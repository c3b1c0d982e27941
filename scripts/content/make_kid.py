#!/usr/bin/env python3
"""Draws the "kid" character in 8 view directions and writes its sprite sheet and animations.

Everything is computed from this file alone (no random state, no fonts, no libraries beyond the
standard ones), so running it again writes the same bytes:

    scripts/content/make_kid.py [asset folder]   # default: assets/

It writes sprites/kid.png, sprites/kid.sheet.json and animations/kid/*.json, and one texture for
each further look (LOOKS: the same sheet in other colours), such as sprites/kid_green.png. Sprite
names follow the asset name grammar: base#variant.angle.index+type, for instance "walk#l.045.002".

Each figure is drawn on a canvas larger than it needs, then cut to what it covers plus a clear
margin, so a lying or tumbling kid keeps its hair and shoes. Its pivot stays on the feet. In the
texture each cut is framed by copies of its edge pixels, so bilinear filtering at a sprite's edge
never reaches a neighbour's colour.
"""
import json
import math
import os
import sys

from png_file import write_png

CELL = 64                  # the figure's frame: one world unit, the feet at (FEET_X, GROUND)
PIXELS_PER_UNIT = 64
GROUND = 57                # the feet's line in the frame, pixels from the top
FEET_X = 32                # the feet's column in the frame: every sprite's pivot
REACH = 32                 # the canvas reaches this far beyond the frame on every side
MARGIN = 1                 # clear pixels left around a drawing when it is cut out
EXTRUDE = 2                # copies of a cut's edge pixels around it in the texture
SHEET_WIDTH = 1024         # the texture's width in pixels
ANGLES = [0, 45, 90, 135, 180, 225, 270, 315]  # 0 = right, counter-clockwise; 270 faces the viewer
VIEW_Y = 0.70710677        # the ground is seen at an angle

OUTLINE = (58, 44, 60)
SHOE = (80, 56, 50)
EYE = (40, 30, 40)
SHADOW = (40, 30, 50)

# The looks: the same drawing in other skin, hair and clothes colours. Only colours change, so
# every look covers the same pixels and shares the sheet's rectangles and pivots. The first is
# the kid of sprites/kid.png; each other look is written to sprites/<name>.png.
LOOKS = [
    {"name": "kid", "skin": (255, 214, 170), "cheek": (255, 150, 150), "hair": (142, 84, 46),
     "shirt": (255, 150, 40), "shirtDark": (230, 118, 24), "pants": (70, 120, 210)},
    {"name": "kid_green", "skin": (226, 170, 124), "cheek": (240, 120, 110), "hair": (48, 36, 40),
     "shirt": (96, 196, 92), "shirtDark": (66, 160, 70), "pants": (60, 90, 170)},
    {"name": "kid_purple", "skin": (150, 96, 64), "cheek": (200, 100, 90), "hair": (34, 26, 30),
     "shirt": (176, 118, 226), "shirtDark": (140, 88, 196), "pants": (232, 186, 64)},
    {"name": "kid_red", "skin": (255, 226, 200), "cheek": (255, 150, 150), "hair": (232, 188, 92),
     "shirt": (238, 78, 78), "shirtDark": (204, 56, 62), "pants": (56, 70, 110)},
    {"name": "kid_teal", "skin": (196, 134, 90), "cheek": (226, 110, 96), "hair": (186, 82, 38),
     "shirt": (44, 184, 190), "shirtDark": (28, 148, 160), "pants": (120, 84, 170)},
    {"name": "kid_yellow", "skin": (112, 70, 48), "cheek": (170, 84, 76), "hair": (26, 20, 24),
     "shirt": (252, 212, 60), "shirtDark": (226, 176, 36), "pants": (220, 90, 120)},
]


# ---- shapes: signed distances in pixels (negative inside) ----

def circle(cx, cy, r):
    return ("circle", cx, cy, r)


def capsule(ax, ay, bx, by, r):
    return ("capsule", ax, ay, bx, by, r)


def ellipse(cx, cy, rx, ry):
    return ("ellipse", cx, cy, rx, ry)


def distance(shape, x, y):
    kind = shape[0]
    if kind == "circle":
        _, cx, cy, r = shape
        return math.hypot(x - cx, y - cy) - r
    if kind == "capsule":
        _, ax, ay, bx, by, r = shape
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r
    _, cx, cy, rx, ry = shape
    # Scaled circle: close enough to a true distance for shapes this round.
    k = math.hypot((x - cx) / rx, (y - cy) / ry)
    return (k - 1) * min(rx, ry)


def bounds(shape, grow):
    kind = shape[0]
    if kind == "circle":
        _, cx, cy, r = shape
        return cx - r - grow, cy - r - grow, cx + r + grow, cy + r + grow
    if kind == "capsule":
        _, ax, ay, bx, by, r = shape
        return min(ax, bx) - r - grow, min(ay, by) - r - grow, max(ax, bx) + r + grow, max(ay, by) + r + grow
    _, cx, cy, rx, ry = shape
    return cx - rx - grow, cy - ry - grow, cx + rx + grow, cy + ry + grow


class Cell:
    """A straight-alpha RGBA canvas in frame pixels (x, y from REACH before the frame's top-left to
    REACH after its bottom-right); shapes are laid over it with smooth edges."""

    def __init__(self, rotate=0.0, pivot=(32, 42), sink=0.0):
        side = CELL + 2 * REACH
        self.px = [[(0, 0, 0, 0.0)] * side for _ in range(side)]
        # A lying figure is drawn upright, turned about its middle and lowered onto the ground;
        # a sinking one (into a hole) is lowered `sink` pixels further, below the ground line.
        self.cos, self.sin, self.pivot = math.cos(rotate), math.sin(rotate), pivot
        self.drop = 12 * abs(self.sin) + sink

    def to_figure(self, x, y):
        dx, dy = x - self.pivot[0], y - self.drop - self.pivot[1]
        return self.pivot[0] + dx * self.cos + dy * self.sin, self.pivot[1] - dx * self.sin + dy * self.cos

    def paint(self, shape, color, grow=0.0, alpha=1.0):
        x0, y0, x1, y1 = bounds(shape, grow + 1)
        if self.sin != 0 or self.cos != 1:
            corners = [self.from_figure(x, y) for x, y in ((x0, y0), (x1, y0), (x0, y1), (x1, y1))]
            x0, x1 = min(c[0] for c in corners), max(c[0] for c in corners)
            y0, y1 = min(c[1] for c in corners), max(c[1] for c in corners)
        for py in range(max(-REACH, math.floor(y0)), min(CELL + REACH, int(y1) + 2)):
            row = self.px[py + REACH]
            for px in range(max(-REACH, math.floor(x0)), min(CELL + REACH, int(x1) + 2)):
                fx, fy = self.to_figure(px + 0.5, py + 0.5)
                cover = max(0.0, min(1.0, 0.5 - (distance(shape, fx, fy) - grow))) * alpha
                if cover <= 0:
                    continue
                r, g, b, a = row[px + REACH]
                out_a = cover + a * (1 - cover)
                mix = cover / out_a
                row[px + REACH] = (r + (color[0] - r) * mix, g + (color[1] - g) * mix, b + (color[2] - b) * mix,
                                   out_a)

    def cut(self):
        """The drawing's bytes: (left, top) in frame pixels and rows of [r, g, b, a] pixels, holding
        every pixel that shows and MARGIN clear pixels around them."""
        rows = [[[int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))] for r, g, b, a in row]
                for row in self.px]
        shown = [(x, y) for y, row in enumerate(rows) for x, p in enumerate(row) if p[3] > 0]
        x0, x1 = min(x for x, _ in shown) - MARGIN, max(x for x, _ in shown) + MARGIN
        y0, y1 = min(y for _, y in shown) - MARGIN, max(y for _, y in shown) + MARGIN
        if x0 < 0 or y0 < 0 or x1 >= len(rows) or y1 >= len(rows):
            raise SystemExit("a drawing reaches the edge of its canvas: make REACH larger")
        return x0 - REACH, y0 - REACH, [row[x0:x1 + 1] for row in rows[y0:y1 + 1]]

    def from_figure(self, x, y):
        dx, dy = x - self.pivot[0], y - self.pivot[1]
        return (self.pivot[0] + dx * self.cos - dy * self.sin,
                self.pivot[1] + self.drop + dx * self.sin + dy * self.cos)


# ---- the figure ----

def figure(cell, angle, pose, look):
    """Paints the kid facing `angle` (degrees) in a pose (a dict of the values below), in the
    colours of `look` (an entry of LOOKS)."""
    a = math.radians(angle)
    fx, fy = math.cos(a), -math.sin(a) * VIEW_Y         # facing, on screen (y down)
    sx, sy = -math.sin(a), -math.cos(a) * VIEW_Y * 0.3  # the body's right, on screen
    toward = -math.sin(a)                               # 1 facing the viewer, -1 facing away
    leg = pose.get("leg", 0.0)          # -1..1: the left foot forward (+) or back (-)
    arm = pose.get("arm", -leg * 0.8)   # arms swing against the legs
    bob = pose.get("bob", 0.0)          # body up (-) or down (+), pixels
    lean = pose.get("lean", 0.0)        # forward (+) along the facing, pixels
    sit = pose.get("sit", 0.0)          # 0 standing .. 1 sitting on the ground
    wobble = pose.get("wobble", 0.0)    # the boil: outlines shift by a fraction of a pixel
    point = pose.get("point")           # "left" or "right": that arm points sideways on screen
    arms_up = pose.get("armsUp", 0.0)   # 0..1: both arms raised (falling, tumbling)

    hip_y = 45 + bob + sit * 9
    body_y = 37 + bob + sit * 9
    head_y = 23 + bob + sit * 9
    cx = 32 + lean * fx
    parts = []  # (depth, shape, colour): painted far to near

    # Legs and feet: hips apart along the body's right; feet swing along the facing.
    for side, swing in ((-1, leg), (1, -leg)):
        hx, hy = cx + side * 4 * sx, hip_y + side * 2 * sy
        if sit > 0:
            foot = (hx + fx * 9 * sit, hy + 4 + fy * 9 * sit)
        else:
            lift = max(0.0, -swing) * 3 if abs(leg) > 0.01 else 0
            foot = (hx + swing * 6 * fx, GROUND - 3 - lift + swing * 6 * fy)
        near = side * sx
        parts.append((0.5 + near * 0.1 - 2, capsule(hx, hy, foot[0], foot[1], 3.4), look["pants"]))
        parts.append((0.5 + near * 0.1 - 1.9, ellipse(foot[0] + fx * 1.5, foot[1] + 1.5, 4.2, 2.8), SHOE))

    # Body.
    parts.append((0, ellipse(cx, body_y + wobble, 8.5 - 1.5 * abs(fx) * 0.5, 9.5), look["shirt"]))
    parts.append((0.01, ellipse(cx, body_y + 6 + wobble, 7.5 - 0.7 * abs(fx), 3.2), look["shirtDark"]))

    # Arms from the shoulders; behind the body on the far side. A pointing arm is drawn last.
    pointing_arm = None
    for side, swing in ((-1, arm), (1, -arm)):
        shx, shy = cx + side * 8 * sx, body_y - 5 + side * 2 * sy
        near = side * sx
        # The pointing arm is the one on that side of the screen; seen from the side, either.
        d = 1 if point == "right" else -1
        if point and (side == d if abs(sx) < 0.3 else (side * sx > 0) == (d > 0)):
            pointing_arm = (shx, shy, d)
            continue
        if arms_up > 0:
            hand = (shx + side * sx * 5, shy - 12 * arms_up + 3 * (1 - arms_up))
        else:
            hand = (shx + swing * 5 * fx + side * sx * 1.5, shy + 9 + swing * 4 * fy)
        z = 0.2 if near >= 0 else -0.8
        if abs(sx) < 0.3:
            z = -0.8  # side view: the far arm hides behind the body, the near one shows
            if (side > 0) == (fx > 0):
                z = 0.2
        parts.append((z, capsule(shx, shy, hand[0], hand[1], 2.8), look["shirt"]))
        parts.append((z + 0.01, circle(hand[0], hand[1], 3.0), look["skin"]))

    parts.sort(key=lambda p: p[0])
    for _, shape, _ in parts:
        cell.paint(shape, OUTLINE, grow=1.3 + wobble * 0.3)
    for _, shape, color in parts:
        cell.paint(shape, color)

    # Head: hair behind, face, then the hair's cap or the back of the head.
    hx, hy, r = cx + lean * 0.3 * fx, head_y + wobble * 0.5, 11.5
    cell.paint(circle(hx, hy, r), OUTLINE, grow=1.3)
    cell.paint(circle(hx, hy, r), look["skin"])
    if toward < -0.2:
        cell.paint(circle(hx, hy - 1, r - 0.3), look["hair"])
        cell.paint(circle(hx - fx * 2, hy + 6, 6), look["hair"])
    else:
        # A cap of hair over the forehead, pushed to the back of the head as it turns sideways.
        cell.paint(circle(hx - fx * 4, hy - 9 + abs(fx) * 2, r - 2), look["hair"])
        if abs(fx) > 0.3:
            cell.paint(circle(hx - fx * 8, hy - 1, 5), look["hair"])
        # Eyes sit 28 degrees either side of the facing; one hidden behind the head turns away.
        for turn in (-28, 28):
            e = math.radians(angle + turn)
            if -math.sin(e) < -0.15:
                continue
            ex, ey = hx + math.cos(e) * r * 0.62, hy + 2.5 + math.sin(e) * 1.5
            cell.paint(ellipse(ex, ey, 1.6, 2.3), EYE)
            cell.paint(circle(ex + math.cos(e) * 1.2, ey + 2.6, 1.6), look["cheek"], alpha=0.6)
        if toward > 0.3:
            mx, my = hx + fx * r * 0.55, hy + 7
            cell.paint(capsule(mx - 2.2, my - 0.6, mx, my + 0.6, 0.8), EYE)
            cell.paint(capsule(mx, my + 0.6, mx + 2.2, my - 0.6, 0.8), EYE)

    if pointing_arm:
        pointing(cell, *pointing_arm, wobble, look)


def pointing(cell, shx, shy, d, wobble, look):
    """The arm held out sideways on screen (d = 1 right, -1 left), drawn over head and body so
    that it shows from every view: long, thick and outlined, the hand with its finger out."""
    elbow = (shx + d * 9, shy - 1)
    wrist = (shx + d * 17, shy - 2)
    finger = (wrist[0] + d * 6.5, wrist[1] - 0.5)
    shapes = [(capsule(shx, shy, *elbow, 3.4), look["shirt"]), (capsule(*elbow, *wrist, 3.4), look["shirt"]),
              (circle(*wrist, 3.6), look["skin"]), (capsule(*wrist, *finger, 1.6), look["skin"])]
    for shape, _ in shapes:
        cell.paint(shape, OUTLINE, grow=1.3 + wobble * 0.3)
    for shape, color in shapes:
        cell.paint(shape, color)
    # The sleeve's cuff, a darker band where the hand comes out.
    cell.paint(capsule(wrist[0] - d * 3.2, wrist[1] - 3.0, wrist[0] - d * 3.2, wrist[1] + 3.0, 1.0), look["shirtDark"])


def shadow(cell, scale):
    cell.paint(ellipse(32, GROUND, 11 * scale, 4 * scale), SHADOW, alpha=0.35)


# ---- poses and animations ----

def step_poses(run):
    # Four frames of one step: the foot lands (frame 0), passes under the body, swings forward.
    reach = 1.0 if run else 0.7
    bob = -2.0 if run else -1.0
    return [{"leg": reach, "bob": 0.0, "lean": 1.5 if run else 0},
            {"leg": reach * 0.35, "bob": bob * 0.5, "lean": 1.5 if run else 0},
            {"leg": -reach * 0.35, "bob": bob, "lean": 1.5 if run else 0},
            {"leg": -reach, "bob": bob * 0.5, "lean": 1.5 if run else 0}]


def mirror(poses):
    return [dict(p, leg=-p["leg"]) for p in poses]


POSES = {}  # sprite base#variant -> list of (pose, rotate, kind)


def add(name, poses, rotate=None, kind="figure"):
    POSES[name] = [(p, (rotate[i] if rotate else 0.0), kind) for i, p in enumerate(poses)]


add("stand", [{}])
add("stand+boil", [{"wobble": 0.0}, {"wobble": 0.5}, {"wobble": -0.5}])
add("walk#l", step_poses(False))
add("walk#r", mirror(step_poses(False)))
add("run#l", step_poses(True))
add("run#r", mirror(step_poses(True)))
add("sit", [{"sit": 1.0, "arm": 0.3}])
add("stand_to_sit", [{"sit": 0.35}, {"sit": 0.7}])
add("lie", [{"arm": 0.0}], rotate=[math.radians(80)])
add("sit_to_lie", [{"sit": 1.0}, {"sit": 0.6}], rotate=[math.radians(25), math.radians(55)])
add("hit", [{"lean": -2, "armsUp": 0.4}, {"lean": -4, "armsUp": 0.8}, {"lean": -1}])
add("knockover", [{"lean": -3, "armsUp": 0.6}, {"armsUp": 1.0}, {"armsUp": 1.0}, {"armsUp": 0.5}],
    rotate=[math.radians(15), math.radians(40), math.radians(70), math.radians(88)])
add("knockover_getup", [{"sit": 0.8}, {"sit": 0.5}, {"sit": 0.2}],
    rotate=[math.radians(40), math.radians(12), 0.0])
add("point#left", [{"point": "left"}, {"point": "left", "wobble": 0.4}])
add("point#right", [{"point": "right"}, {"point": "right", "wobble": 0.4}])
add("fall", [{"armsUp": 1.0, "leg": 0.4, "bob": -4}, {"armsUp": 0.8, "leg": -0.4, "bob": -5}])
add("fall+shadow", [{"scale": 0.6}, {"scale": 0.75}], kind="shadow")


def tumble_poses(leg):
    # A runner tipping forward into a hole from the step it ends on (leg as that step's last
    # frame: 1 the left foot forward, -1 the right), arms flung up, sinking as it turns over; no
    # deeper than the other pictures reach below the feet (the scenes' walls allow for that reach).
    return [{"leg": leg * 0.9, "lean": 3, "armsUp": 0.4, "bob": -1},
            {"leg": leg * 0.5, "lean": 4, "armsUp": 0.8, "sink": 1},
            {"leg": leg * 0.2, "armsUp": 1.0, "sink": 4},
            {"armsUp": 1.0, "sink": 8}]


TUMBLE_TURN = [math.radians(a) for a in (10, 30, 55, 80)]
add("runfall#l", tumble_poses(1.0), rotate=TUMBLE_TURN)
add("runfall#r", tumble_poses(-1.0), rotate=TUMBLE_TURN)

# A run step is named after the steps it goes between (run#l lands on the left foot and ends on
# the right): a runner jumping into a hole is given the tumble that starts from the step it ends on.
RUN_STEPS = {"l": "runleftstep-to-runrightstep", "r": "runrightstep-to-runleftstep"}


def sprite_name(pose_name, angle, index):
    base, _, kind = pose_name.partition("+")
    return base + "." + f"{angle:03}" + "." + f"{index:03}" + ("+" + kind if kind else "")


def frames_of(pose_name, offsets=None, events=None, sheet="sprites/kid.sheet.json"):
    out = []
    for i in range(len(POSES[pose_name])):
        frame = {"spriteData": [{"sprites": [f"{sheet}:{sprite_name(pose_name, a, i)}"], "lookDirectionAngle": a}
                                for a in ANGLES]}
        if offsets:
            frame["pixelOffset"] = [offsets[i], 0]
        if events and events.get(i):
            frame["events"] = events[i]
        out.append(frame)
    return out


def animations():
    """Animation files by name. Root motion is authored facing right, in view pixels."""
    anims = {
        "stand": {"frames": frames_of("stand"), "skipFrames": 0},
        "stand+boil": {"frames": frames_of("stand+boil"), "skipFrames": 3},
        "sit": {"frames": frames_of("sit")},
        "stand_to_sit": {"frames": frames_of("stand_to_sit"), "skipFrames": 1},
        "sit_to_stand": {"frames": list(reversed(frames_of("stand_to_sit"))), "skipFrames": 1},
        "lie": {"frames": frames_of("lie")},
        "sit_to_lie": {"frames": frames_of("sit_to_lie"), "skipFrames": 1},
        "lie_to_sit": {"frames": list(reversed(frames_of("sit_to_lie"))), "skipFrames": 1},
        "hit": {"frames": frames_of("hit", events={1: ["impact"]}), "skipFrames": 1, "allowMirror": True},
        # The punch in two halves, so a state can tell the wind-up from the return to standing.
        "stand_to_hit": {"frames": frames_of("hit", events={1: ["impact"]})[:2], "skipFrames": 1, "allowMirror": True},
        "hit_to_stand": {"frames": frames_of("hit")[2:], "skipFrames": 1, "allowMirror": True},
        "knockover": {"frames": frames_of("knockover", offsets=[-2, -3, -3, -1], events={3: ["impact"]}), "skipFrames": 1},
        "knockover_lie": {"frames": frames_of("lie")},
        "knockover_getup": {"frames": frames_of("knockover_getup"), "skipFrames": 2},
        "point#left": {"frames": frames_of("point#left"), "skipFrames": 5, "allowMirror": False},
        "point#right": {"frames": frames_of("point#right"), "skipFrames": 5, "allowMirror": False},
        "fall": {"frames": frames_of("fall"), "skipFrames": 2},
        "fall+shadow": {"frames": frames_of("fall+shadow"), "skipFrames": 2},
        # Root motion carries the tumbling runner on toward the hole's middle.
        "runleftstep-to-fall": {"frames": frames_of("runfall#l", offsets=[5, 5, 4, 3]), "skipFrames": 1},
        "runrightstep-to-fall": {"frames": frames_of("runfall#r", offsets=[5, 5, 4, 3]), "skipFrames": 1},
    }
    # Steps: each foot, at a steady speed, speeding up from standing and slowing down to a stop.
    speeds = {"walk": ([1, 2, 3, 4], [3, 3, 3, 3], [4, 3, 2, 1], "walkstep", 1),
              "run": ([3, 4, 5, 6], [6, 6, 6, 6], [6, 5, 4, 3], "runstep", 0)}
    for gait, (up, keep, down, event, skip) in speeds.items():
        for foot in ("l", "r"):
            for kind, offsets in (("speedup", up), ("keep", keep), ("slowdown", down)):
                name = RUN_STEPS[foot] if gait == "run" else f"{gait}#{foot}"
                anims[f"{name}+{kind}"] = {"frames": frames_of(f"{gait}#{foot}", offsets, {0: [event]}),
                                           "skipFrames": skip}
    return anims


# ---- the texture ----

def pack(sizes):
    """Places rectangles (w, h) in rows across SHEET_WIDTH pixels, tallest first, each framed by
    EXTRUDE pixels; returns the texture's width and height and each rectangle's top-left corner."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], i))
    places = [None] * len(sizes)
    x = y = row_height = 0
    for i in order:
        w, h = sizes[i][0] + 2 * EXTRUDE, sizes[i][1] + 2 * EXTRUDE
        if x + w > SHEET_WIDTH:
            x, y, row_height = 0, y + row_height, 0
        places[i] = (x + EXTRUDE, y + EXTRUDE)
        x, row_height = x + w, max(row_height, h)
    return SHEET_WIDTH, y + row_height, places


def blit_extruded(pixels, cut, ox, oy):
    """Copies a cut with its top-left at (ox, oy), its edge pixels repeated EXTRUDE times outward."""
    w, h = len(cut[0]), len(cut)
    for y in range(-EXTRUDE, h + EXTRUDE):
        src = cut[min(h - 1, max(0, y))]
        row = pixels[oy + y]
        for x in range(-EXTRUDE, w + EXTRUDE):
            k = (ox + x) * 4
            row[k:k + 4] = src[min(w - 1, max(0, x))]


# ---- files ----

def draw_cells(look):
    """The sprite names and the cut of each picture in one look: (left, top, rows)."""
    names = []
    cuts = []
    for pose_name, frames in POSES.items():
        for index, (pose, rotate, kind) in enumerate(frames):
            for angle in ANGLES:
                # Turned figures fall toward their facing side; straight up and down fall to the right.
                a = math.radians(angle)
                side = 1 if math.cos(a) >= -0.1 else -1
                cell = Cell(rotate=rotate * side, sink=pose.get("sink", 0.0))
                if kind == "shadow":
                    shadow(cell, pose["scale"])
                else:
                    figure(cell, angle, pose, look)
                names.append(sprite_name(pose_name, angle, index))
                cuts.append(cell.cut())
    return names, cuts


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    os.makedirs(os.path.join(root, "sprites"), exist_ok=True)
    layout = None
    for look in LOOKS:
        names, cuts = draw_cells(look)
        shape = [(left, top, len(cut[0]), len(cut)) for left, top, cut in cuts]
        if layout is None:
            layout = shape
            width, height, places = pack([(w, h) for _, _, w, h in shape])
            first_names, first_cuts = names, cuts
        elif shape != layout:
            raise SystemExit(f"the look {look['name']} covers other pixels than {LOOKS[0]['name']}: "
                             "looks may change colours only")
        pixels = [[0] * (width * 4) for _ in range(height)]
        for (_, _, cut), (ox, oy) in zip(cuts, places):
            blit_extruded(pixels, cut, ox, oy)
        write_png(os.path.join(root, "sprites", look["name"] + ".png"), width, height, pixels)
    sprites = []
    for name, (left, top, cut), (ox, oy) in zip(first_names, first_cuts, places):
        w, h = len(cut[0]), len(cut)
        # The pivot is the feet's point of the frame, as 0..1 of the cut from its bottom-left.
        pivot = [round((FEET_X - left) / w, 6), round((top + h - GROUND) / h, 6)]
        sprites.append({"name": name, "rect": [ox, oy, w, h], "pivot": pivot})
    with open(os.path.join(root, "sprites", "kid.sheet.json"), "w") as f:
        json.dump({"texture": "sprites/kid.png", "pixelsPerUnit": PIXELS_PER_UNIT, "sprites": sprites}, f, indent=0)
        f.write("\n")
    folder = os.path.join(root, "animations", "kid")
    os.makedirs(folder, exist_ok=True)
    for name, anim in animations().items():
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(anim, f, indent=1)
            f.write("\n")
    print(f"{len(sprites)} sprites in {len(LOOKS)} looks, {len(animations())} animations")


if __name__ == "__main__":
    main()
