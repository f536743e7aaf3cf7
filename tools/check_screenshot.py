#!/usr/bin/env python3
"""Checks that a screenshot of the game shows a scene rather than an empty or broken frame.

    python3 tools/check_screenshot.py FILE.png

Fails (exit 1, with the reason) when the file is missing or not an 8-bit RGB/RGBA PNG, when one colour covers
almost the whole frame (a cleared screen, a lone UI panel), when the frame has hardly any distinct colours, or when
it is black or washed out. Only the standard library is used: the PNG is decoded here.
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as fh:
        data = fh.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"unsupported PNG (bit depth {depth}, colour type {colour}, interlace {interlace})")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 0xFF
            elif f == 2:
                line[i] = (line[i] + b) & 0xFF
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(line)
        prev = line
    return width, height, channels, rows


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    path = sys.argv[1]
    try:
        width, height, channels, rows = read_png(path)
    except (OSError, ValueError, zlib.error) as e:
        print(f"{path}: {e}")
        return 1
    counts = {}
    total = luma = 0
    for line in rows[::2]:
        for x in range(0, width * channels, channels * 2):
            r, g, b = line[x], line[x + 1], line[x + 2]
            key = (r >> 3, g >> 3, b >> 3)
            counts[key] = counts.get(key, 0) + 1
            luma += 0.2126 * r + 0.7152 * g + 0.0722 * b
            total += 1
    most = max(counts.values()) / total
    mean = luma / total / 255
    problems = []
    if most > 0.8:
        problems.append(f"one colour covers {most:.0%} of the frame")
    if len(counts) < 40:
        problems.append(f"only {len(counts)} distinct colours")
    if mean < 0.02:
        problems.append(f"the frame is black (mean brightness {mean:.3f})")
    if mean > 0.8:
        problems.append(f"the frame is washed out (mean brightness {mean:.3f})")
    print(f"{path}: {width}x{height}, {len(counts)} colours, largest share {most:.0%}, mean brightness {mean:.3f}")
    for p in problems:
        print("  " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
