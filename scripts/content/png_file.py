"""Writes 8-bit PNG files with the standard library only, for the content tools."""

import struct
import zlib


def _paeth_rows(rows, stride):
    """Each row with the Paeth filter (type 4) before it: smooth pictures then compress several
    times better than unfiltered ones."""
    out = []
    previous = bytes(len(rows[0])) if rows else b""
    for row in rows:
        row = bytes(row)
        filtered = bytearray(len(row) + 1)
        filtered[0] = 4
        for i, x in enumerate(row):
            a = row[i - stride] if i >= stride else 0
            b = previous[i]
            c = previous[i - stride] if i >= stride else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            predictor = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            filtered[i + 1] = (x - predictor) & 0xff
        out.append(bytes(filtered))
        previous = row
    return b"".join(out)


def write_png(path, width, height, rows, channels=4, filtered=False):
    """rows: height lists of width * channels bytes, top row first: (r, g, b, a) with channels 4,
    (r, g, b) with 3. filtered: Paeth-filter the rows (smaller files for smooth pictures)."""
    if channels not in (3, 4):
        raise ValueError("channels must be 3 (RGB) or 4 (RGBA)")
    if filtered:
        raw = _paeth_rows(rows, channels)
    else:
        raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    color_type = 6 if channels == 4 else 2
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
