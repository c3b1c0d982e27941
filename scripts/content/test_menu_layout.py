#!/usr/bin/env python3
"""Checks the menu that make_levels.py writes for 1 to 8 levels, on 16:9 and 4:3 screens: every
page dot lies on the screen, no two overlap, and none overlaps the title, the level list's
pictures or the language buttons. Nine levels are refused. The grown-ups panel, its title, rows,
version line and Back button lie on both screens and inside the panel, none over another.
Writes nothing.

    scripts/content/test_menu_layout.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_levels  # noqa: E402

SCREENS = [(1280, 720), (960, 720)]


def place(parent, rect):
    # A RectTransform's rectangle (x0, y0, x1, y1) inside its parent's, as the toolkit lays it out.
    px0, py0, px1, py1 = parent
    w, h = px1 - px0, py1 - py0
    out = []
    for axis, (p0, size_parent) in enumerate(((px0, w), (py0, h))):
        a0 = p0 + rect["anchorMin"][axis] * size_parent
        a1 = p0 + rect["anchorMax"][axis] * size_parent
        size = a1 - a0 + rect["sizeDelta"][axis]
        pivot_at = a0 + (a1 - a0) * rect["pivot"][axis] + rect["anchoredPosition"][axis]
        out.append((pivot_at - rect["pivot"][axis] * size, pivot_at + (1 - rect["pivot"][axis]) * size))
    return out[0][0], out[1][0], out[0][1], out[1][1]


def rect_of(o):
    return next(c for c in o["components"] if c["type"] == "RectTransform")


def find(o, name):
    if o["name"] == name:
        return o
    for child in o.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def check(count, screen):
    level = make_levels.LEVELS[0]
    make_levels.LEVELS = [level] * count
    machine = make_levels.ui_objects()[0]
    menu = find(machine, "Menu")
    full = (0, 0) + screen
    # The menu and its parents stretch over the whole canvas (the screen at scale 1).
    assert rect_of(menu)["anchorMin"] == [0, 0] and rect_of(menu)["anchorMax"] == [1, 1]
    levels = find(menu, "Levels")
    levels_box = place(full, rect_of(levels))
    dots_object = find(levels, "PageDots")
    dots_box = place(levels_box, rect_of(dots_object))
    dots = [place(dots_box, rect_of(d)) for d in dots_object["children"]]
    assert len(dots) == count
    scroll_box = place(levels_box, rect_of(find(levels, "LevelScroll")))
    # The pictures: an item's height, centred in the list's strip.
    mid = (scroll_box[1] + scroll_box[3]) / 2
    pictures = (0, mid - make_levels.ITEM_H / 2, screen[0], mid + make_levels.ITEM_H / 2)
    others = [("title", place(full, rect_of(find(menu, "Title")))), ("pictures", pictures)]
    others += [(o["name"], place(full, rect_of(o))) for o in menu["children"] if o["name"].startswith("Language_")]
    problems = []
    for i, d in enumerate(dots):
        if d[0] < 0 or d[1] < 0 or d[2] > screen[0] or d[3] > screen[1]:
            problems.append(f"dot {i} {d} leaves the screen")
        problems += [f"dot {i} overlaps dot {j}" for j, e in enumerate(dots[:i]) if overlap(d, e)]
        problems += [f"dot {i} overlaps {name}" for name, box in others if overlap(d, box)]
    for name, box in others:
        if box[0] < 0 or box[2] > screen[0]:
            problems.append(f"{name} {box} leaves the screen")
    return problems


def check_grownups(screen):
    machine = make_levels.ui_objects()[0]
    state = find(machine, "GrownUps")
    full = (0, 0) + screen
    assert rect_of(state)["anchorMin"] == [0, 0] and rect_of(state)["anchorMax"] == [1, 1]
    panel_object = find(state, "Panel")
    panel = place(full, rect_of(panel_object))
    parts = [(o["name"], place(panel, rect_of(o))) for o in panel_object["children"] if "components" in o
             and any(c["type"] == "RectTransform" for c in o["components"])]
    problems = []
    for name, box in [("panel", panel)] + parts:
        if box[0] < 0 or box[1] < 0 or box[2] > screen[0] or box[3] > screen[1]:
            problems.append(f"{name} {box} leaves the screen")
    for i, (name, box) in enumerate(parts):
        if box[0] < panel[0] or box[1] < panel[1] or box[2] > panel[2] or box[3] > panel[3]:
            problems.append(f"{name} {box} leaves the panel")
        problems += [f"{name} overlaps {other}" for other, b in parts[:i] if overlap(box, b)]
    return problems


def main():
    original = make_levels.LEVELS
    failures = []
    for screen in SCREENS:
        failures += [f"grown-ups panel on {screen[0]} x {screen[1]}: {p}" for p in check_grownups(screen)]
    try:
        for count in range(1, make_levels.MAX_LEVELS + 1):
            for screen in SCREENS:
                failures += [f"{count} levels on {screen[0]} x {screen[1]}: {p}" for p in check(count, screen)]
        try:
            check(make_levels.MAX_LEVELS + 1, SCREENS[0])
            failures.append("nine levels were not refused")
        except ValueError:
            pass
    finally:
        make_levels.LEVELS = original
    for f in failures:
        print(f, file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"menu layout holds 1 to {make_levels.MAX_LEVELS} levels on {len(SCREENS)} screens")


if __name__ == "__main__":
    main()
