#!/usr/bin/env python3
"""Writes the small atlas the engine's render tests draw: test_atlas.png and its description.

Plain Python (zlib only), so it runs wherever the tests are built. Frames are drawn in pixels for
content scale 2.4, with shapes that show rotation, flips and tints at a glance.
"""
import os
import struct
import zlib

WIDTH, HEIGHT = 256, 160
FRAMES = []  # (name, x, y, w, h)
pixels = [[(0, 0, 0, 0)] * WIDTH for _ in range(HEIGHT)]


def put(x, y, rgba):
    pixels[y][x] = rgba


def frame(name, x0, y0, w, h, paint):
    for y in range(h):
        for x in range(w):
            colour = paint(x, y, w, h)
            if colour is not None:
                put(x0 + x, y0 + y, colour)
    FRAMES.append((name, x0, y0, w, h))


def arrow(x, y, w, h):
    # Points right; a notch cut into its upper edge tells a vertical flip apart.
    cy = h / 2
    if x < w * 0.55:
        inside = abs(y + 0.5 - cy) < h * 0.2 and not (x > w * 0.15 and x < w * 0.3 and y < cy)
    else:
        inside = abs(y + 0.5 - cy) < (w - x) * (h / 2) / (w * 0.45)
    return (240, 140, 30, 255) if inside else None


def checker(x, y, w, h):
    if x < 12 and y < 12:
        return (220, 30, 40, 255)  # top left marker
    dark = ((x // 16) + (y // 16)) % 2 == 0
    return (40, 60, 160, 255) if dark else (230, 230, 240, 255)


def bar(x, y, w, h):
    shade = 255 - int(100 * y / (h - 1))
    return (shade, shade, shade, 255)


def panel(x, y, w, h):
    edge = min(x, y, w - 1 - x, h - 1 - y)
    if edge < 4:
        return (30, 50, 110, 255)
    if edge < 12:
        return (90, 130, 200, 255)
    return (235, 240, 250, 255)


def soft(x, y, w, h):
    # A disc whose alpha falls off towards the rim: shows opacity and blending.
    dx, dy = x + 0.5 - w / 2, y + 0.5 - h / 2
    r = (dx * dx + dy * dy) ** 0.5 / (w / 2)
    return (255, 255, 255, int(255 * (1 - r))) if r < 1 else None


frame("arrow.png", 2, 2, 96, 64, arrow)
frame("checker.png", 102, 2, 64, 64, checker)
frame("panel.png", 170, 2, 48, 48, panel)
frame("bar.png", 2, 70, 240, 24, bar)
frame("soft.png", 2, 98, 56, 56, soft)


def write_png(path):
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    write_png(os.path.join(here, "test_atlas.png"))
    with open(os.path.join(here, "test_atlas.plist"), "w") as f:
        f.write(f"atlas 1 test_atlas.png {WIDTH} {HEIGHT}\n")
        f.write("# made by make_test_atlas.py\n")
        for name, x, y, w, h in FRAMES:
            f.write(f"frame {name} {x} {y} {w} {h}\n")


if __name__ == "__main__":
    main()
