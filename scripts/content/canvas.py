"""A straight-alpha RGBA canvas for the content tools: shapes given as signed distances (pixels,
negative inside) laid over it with smooth edges, and a seeded value noise. Standard library only
and deterministic."""

import math
import random


# ---- shapes: (distance function, bounding box) in pixels ----

def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r), (cx - r, cy - r, cx + r, cy + r)


def ellipse(cx, cy, rx, ry):
    # A scaled circle: close enough to a true distance for shapes this round.
    return ((lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)),
            (cx - rx, cy - ry, cx + rx, cy + ry))


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def capsule(ax, ay, bx, by, r):
    return ((lambda x, y: segment_distance(x, y, ax, ay, bx, by) - r),
            (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def rounded_box(cx, cy, hw, hh, r):
    """A box of half sizes hw, hh with corners rounded by r (at most the smaller half size)."""
    def d(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d, (cx - hw, cy - hh, cx + hw, cy + hh)


def polyline(points, r):
    """A band of half width r along the points."""
    def d(x, y):
        return min(segment_distance(x, y, *points[i], *points[i + 1]) for i in range(len(points) - 1)) - r
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return d, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r)


def triangle(points):
    """A filled triangle (any winding)."""
    (ax, ay), (bx, by), (cx, cy) = points
    area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)
    sign = 1 if area > 0 else -1

    def d(x, y):
        edge = min(segment_distance(x, y, *points[i], *points[(i + 1) % 3]) for i in range(3))
        inside = all(sign * ((qx - px) * (y - py) - (qy - py) * (x - px)) >= 0
                     for (px, py), (qx, qy) in zip(points, points[1:] + points[:1]))
        return -edge if inside else edge
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return d, (min(xs), min(ys), max(xs), max(ys))


def star(cx, cy, r_out, r_in, turn=0.0, points=5):
    """A star as the union of its spikes, each a triangle from the centre."""
    spikes = []
    for k in range(points):
        a = turn + 2 * math.pi * k / points
        b0, b1 = a - math.pi / points, a + math.pi / points
        spikes.append(triangle([(cx + r_in * math.cos(b0), cy + r_in * math.sin(b0)),
                                (cx + r_out * math.cos(a), cy + r_out * math.sin(a)),
                                (cx + r_in * math.cos(b1), cy + r_in * math.sin(b1))])[0])
    core = circle(cx, cy, r_in)[0]
    return (lambda x, y: min(core(x, y), *(s(x, y) for s in spikes))), (cx - r_out, cy - r_out, cx + r_out, cy + r_out)


def grow(shape, by):
    """The shape grown outward by `by` pixels (an outline drawn under it)."""
    d, (x0, y0, x1, y1) = shape
    return (lambda x, y: d(x, y) - by), (x0 - by, y0 - by, x1 + by, y1 + by)


# ---- noise ----

class ValueNoise:
    """Smooth value noise from a seed: random values on a grid of `cell` pixels, blended with a
    smoothstep; value(x, y) lies in 0..1. Wraps around after `period` cells."""

    def __init__(self, seed, cell, period=64):
        rng = random.Random(seed)
        self.cell, self.period = float(cell), period
        self.grid = [[rng.random() for _ in range(period)] for _ in range(period)]

    def value(self, x, y):
        gx, gy = x / self.cell, y / self.cell
        ix, iy = math.floor(gx), math.floor(gy)
        fx, fy = gx - ix, gy - iy
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        p = self.period
        row0, row1 = self.grid[iy % p], self.grid[(iy + 1) % p]
        a, b = row0[ix % p], row0[(ix + 1) % p]
        c, d = row1[ix % p], row1[(ix + 1) % p]
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


# ---- the canvas ----

class Canvas:
    """width x height pixels, (0, 0) the top-left; colours 0..255 and alpha 0..1, straight."""

    def __init__(self, width, height, fill=(0, 0, 0, 0.0)):
        self.width, self.height = width, height
        self.px = [[tuple(fill)] * width for _ in range(height)]

    def shade(self, color_at):
        """Sets every pixel to color_at(x, y) at the pixel's centre: an opaque (r, g, b)."""
        for y in range(self.height):
            self.px[y] = [tuple(color_at(x + 0.5, y + 0.5)) + (1.0,) for x in range(self.width)]

    def paint(self, shape, color, alpha=1.0, soft=1.0):
        """Lays the shape over the canvas in `color` (r, g, b), or a function (x, y) -> (r, g, b);
        its edge blends over `soft` pixels."""
        d, (x0, y0, x1, y1) = shape
        pad = soft + 1
        for py in range(max(0, math.floor(y0 - pad)), min(self.height, math.ceil(y1 + pad) + 1)):
            row = self.px[py]
            for px in range(max(0, math.floor(x0 - pad)), min(self.width, math.ceil(x1 + pad) + 1)):
                cover = max(0.0, min(1.0, 0.5 - d(px + 0.5, py + 0.5) / soft)) * alpha
                if cover <= 0:
                    continue
                c = color(px + 0.5, py + 0.5) if callable(color) else color
                r, g, b, a = row[px]
                out_a = cover + a * (1 - cover)
                m = cover / out_a
                row[px] = (r + (c[0] - r) * m, g + (c[1] - g) * m, b + (c[2] - b) * m, out_a)

    def rows(self, channels=4):
        """Byte rows for png_file.write_png: RGBA, or RGB for an opaque canvas."""
        out = []
        for row in self.px:
            line = []
            for r, g, b, a in row:
                line += [int(round(r)), int(round(g)), int(round(b))]
                if channels == 4:
                    line.append(int(round(a * 255)))
            out.append([max(0, min(255, v)) for v in line])
        return out
