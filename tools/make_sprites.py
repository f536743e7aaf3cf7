#!/usr/bin/env python3
"""Writes the few pictures the UI uses into Assets/Textures/ as tiny PNG files (drawn here pixel by pixel):
    python3 tools/make_sprites.py
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Assets", "Textures")
SIZE = 32


def png(path, pixels):
    """`pixels`: SIZE rows of SIZE (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as fh:
        fh.write(data)


def speaker(x, y):
    """The speaker: a box on the left and a cone widening to the right."""
    if 5 <= x <= 10 and 12 <= y <= 19:
        return True
    if 10 < x <= 17:
        half = 4 + (x - 10) * 9 / 7
        return abs(y - 15.5) <= half
    return False


def sound_on(x, y):
    if speaker(x, y):
        return True
    d = ((x - 15) ** 2 + (y - 15.5) ** 2) ** 0.5
    return x > 19 and (6.5 <= d <= 8.5 or 11 <= d <= 13)


def sound_off(x, y):
    if speaker(x, y):
        return True
    return 20 <= x <= 29 and 11 <= y <= 20 and (abs((x - 20) - (y - 11)) <= 1 or abs((x - 20) - (20 - y)) <= 1)


def draw(shape, colour):
    return [[colour + (255,) if shape(x, y) else (0, 0, 0, 0) for x in range(SIZE)] for y in range(SIZE)]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shape, colour in [("sound_on", sound_on, (235, 230, 215)), ("sound_off", sound_off, (200, 80, 70))]:
        path = os.path.join(OUT, name + ".png")
        png(path, draw(shape, colour))
        print(f"{os.path.relpath(path)}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
