"""Writing the generators' JSON files and sprite sheets (shared by the content scripts)."""
import json
import os

from canvas import Canvas
from png_file import write_png


def write_json(root, path, data):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def write_sheet(root, name, cells, pixels_per_unit):
    """cells: (sprite name, Canvas, pivot) in a row, each framed by one clear pixel."""
    width = sum(c.width + 2 for _, c, _ in cells)
    height = max(c.height for _, c, _ in cells) + 2
    sheet = Canvas(width, height)
    sprites, x = [], 0
    for sprite, cell, pivot in cells:
        for y in range(cell.height):
            sheet.px[y + 1][x + 1:x + 1 + cell.width] = cell.px[y]
        sprites.append({"name": sprite, "rect": [x + 1, 1, cell.width, cell.height], "pivot": list(pivot)})
        x += cell.width + 2
    write_png(os.path.join(root, f"sprites/{name}.png"), width, height, sheet.rows(), filtered=True)
    write_json(root, f"sprites/{name}.sheet.json",
               {"texture": f"sprites/{name}.png", "pixelsPerUnit": pixels_per_unit, "sprites": sprites})
