#!/usr/bin/env python3
"""Writes the program icon, shell/icons/vanto-16.png, -32.png and -48.png, from the one 16x16
picture below: each size is that picture with every pixel made 1, 2 or 3 pixels square."""
import os
import struct
import zlib

PICTURE = [
    "kkkkkkkkkkkkkkkk",
    "kgnnnnnnnnnnnnwk",
    "kkkkkkkkkkkkkkkk",
    "kwwwwwwwwwwwwwwk",
    "kwttwwwwwwwwttwk",
    "kwttwwwwwwwwttwk",
    "kwwttwwwwwwttwwk",
    "kwwttwwwwwwttwwk",
    "kwwwttwwwwttwwwk",
    "kwwwttwwwwttwwwk",
    "kwwwwttwwttwwwwk",
    "kwwwwttwwttwwwwk",
    "kwwwwwttttwwwwwk",
    "kwwwwwwttwwwwwwk",
    "kwwwwwwwwwwwwwwk",
    "kkkkkkkkkkkkkkkk",
]
COLOURS = {  # RGBA
    "k": (0, 0, 0, 255),
    "n": (0, 0, 128, 255),
    "w": (255, 255, 255, 255),
    "g": (192, 192, 192, 255),
    "t": (0, 128, 128, 255),
    ".": (0, 0, 0, 0),
}


def png(width, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shell", "icons")
    os.makedirs(here, exist_ok=True)
    for scale in (1, 2, 3):
        rows = []
        for line in PICTURE:
            row = []
            for c in line:
                row.extend(COLOURS[c] * scale)
            rows.extend([row] * scale)
        with open(os.path.join(here, "vanto-%d.png" % (16 * scale)), "wb") as out:
            out.write(png(16 * scale, rows))


if __name__ == "__main__":
    main()
