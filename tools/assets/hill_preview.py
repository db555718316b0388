#!/usr/bin/env python3
"""Puts the built scenery and the jumper on the XL hill with the placements, anchors and scales the
game scene uses, and saves what a 480 x 320 window shows at the view scales 1 and 2: a check that
the jumper, flags, trees and tribune are in proportion.

    hill_preview.py --assets <built asset folder> --out docs/hill_preview.png
"""
import argparse
import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import contact_sheet as cs  # noqa: E402
import figure_rig as rig  # noqa: E402

S = 1.2  # the game's ui scale
# The XL hill.
A, B, C, SC, H0 = -3.0, -1.0, 0.0, 0.5, 20.0
X0, T, L = 0.1, 2.6, 8.5
P, Q, M, N, HOFF = -3.2, 0.5, 15.0, 3.2, 11.0
R = 0.5


def g(x):
    if x <= T:
        u = x + A
        return HOFF + H0 + SC * (B * u ** 3 + C * u)
    if x <= L:
        return N - M * math.atan(Q * x + P) + HOFF
    return N - M * math.atan(Q * L + P) + HOFF + 1 / (x - L + R) - 1 / R


def world_sprites(atlas):
    """(draw order, frame, matrix, tint) of the scenery, in hill-layer points."""
    out = []

    def put(order, frame, pos, scale, anchor, rotation=0, tint=(255, 255, 255), parent=None):
        m = cs.node(pos, rotation, scale, anchor, atlas.size(frame))
        if parent is not None:
            m = cs.mul(parent, m)
        out.append((order, frame, m, tint))
        return m

    def hill(x):
        return (600 * x, 60 * g(x))
    put(10.52, "ambient_bench.png", hill(X0), 0.6 * S, (1.3, 0))
    put(10.20, "ambient_tower.png", hill(2 * T), 1.2 * S, (0.5, 0.3))
    arena = put(10.28, "ambient_transparent_arena.png", hill(1.15 * L), 1.2 * S, (0.5, 0.25), 2,
                (180, 180, 180))
    ramp = put(10.28, "ambient_transparent_ramp.png", hill(0.12 * T), 1.2 * S, (1, 0.3), 49.5)
    rw, rh = atlas.size("ambient_transparent_ramp.png")
    for i in range(2):
        put(10.281, "sponsor_%i.png" % (102 + i), ((2 * i + 1) / 4 * rw, 0.63 * rh), 1, (0.5, 0.5),
            0, (255, 255, 255), ramp)
    u, step = 0.1, 0.1
    while u <= 0.999 * T:
        if u > 0.7 * 0.95 * T and step > 0.015:
            step *= 0.9
        put(30, "ambient_branch.png", (600 * u, 60 * g(u) - 9), 0.6 * S, (0.5, 0.5))
        u += step
    arena_frame = "ambient_transparent_arena.png"
    aw, ah = atlas.size(arena_frame)
    for i in range(6):
        put(10.281, "sponsor_%i.png" % (101 + 3 * i), ((2 * i + 1) / 12 * aw, 0.63 * ah), 1,
            (0.5, 0.5), 0, (180, 180, 180), arena)
    tribune = put(10.27, "ambient_tribune.png", hill(1.1 * L), 1.2 * S, (0, 0.3), 2,
                  (180, 180, 180))
    rnd = random.Random(3)
    m = atlas.size("ambient_tribune.png")[0] / 100
    for _ in range(60):
        n = int(1 + 10 * rnd.random())
        fx = 15 * m + 90 * m * rnd.random()
        t = 2 * rnd.random() if fx < 30 * m else 8 * rnd.random()
        put(10.27 + 0.0001 * (28 - t), "ambient_fan%i_1.png" % n, (fx, 20 * m + m * t),
            0.8 / (1 + 0.1 * t), (0.5, 0.5), 0, (180, 180, 180), tribune)
    rnd = random.Random(1)
    p, q = 1.2 * T, 1.13 * L
    step = (q - p) / 115
    x = p
    while x < q:
        frame = "ambient_tree_2.png" if int(2 * rnd.random()) else "ambient_tree_1.png"
        k = int(155 + 100 * rnd.random())
        size = (0.5 + 0.5 * rnd.random()) * 2 * S
        if x > 0.9 * q:
            size /= x - 0.9 * q + 1
        qq = rnd.random()
        mm = cs.node(hill(x), 0, 1, (1, 0.1), atlas.size(frame))
        mm = cs.mul(mm, [[size, 0, 0], [0, size * (0.9 + 0.2 * qq), 0], [0, 0, 1]])
        out.append((10 + 0.01 * int(10 - 5 * qq), frame, mm, (k, k, k)))
        x += step
    # Distance flags, walked along the landing slope in metres of path.
    d, x, prev = 0.0, T, None
    thresholds = [50, 100, 150, 200, 250]
    while x < L:
        if prev is not None:
            d += math.hypot(x - prev, g(x) - g(prev)) * 9.3
            while thresholds and d > thresholds[0]:
                put(30 + (70 if thresholds[0] == 50 else 0),
                    "ambient_flag_%im.png" % thresholds.pop(0), hill(x), 0.8 * S, (0.5, 1.2))
        prev, x = x, x + 0.005
    return out


def jumper(atlas, pose, pos, rotation, ski_rotation):
    """(order, frame, matrix, tint) of the figure's parts at a layer position."""
    wr, hr = atlas.size("jumper_empty.png")
    root = cs.node(pos, rotation, 0.72 * S, rig.ROOT_ANCHOR, (wr, hr))
    hx, hy, hrot, px, py = rig.head_pose(pose)
    body = "jumper_%s_dress_generic.png" % pose
    w0, h0 = atlas.size(body)
    pin = (0.5 * wr, 0.08 * hr)
    ski = "skis_green_normal.png"
    head = "head_rookie_front_look.png"
    return [
        (100, ski, cs.mul(root, cs.node((0.5 * wr, 0.085 * hr), ski_rotation, 1, rig.SKI_ANCHOR,
                                        atlas.size(ski))), (255, 255, 255)),
        (101, body, cs.mul(root, cs.node(pin, 0, 1, (px, 1 - py), (w0, h0))), (116, 200, 255)),
        (102, "jumper_%s_label_1.png" % pose, cs.mul(root, cs.node(pin, 0, 1, (px, 1 - py),
                                                                   (w0, h0))), (255, 255, 255)),
        (103, head, cs.mul(root, cs.node(((hx - px) * w0 + pin[0], (py - hy) * h0 + pin[1]),
                                         hrot - (rotation if pose.startswith("fly") else 0), 1,
                                         rig.HEAD_ANCHOR, atlas.size(head))), (255, 255, 255)),
    ]


def view(atlas, sprites, centre, scale, size=(480, 320), zoom=2):
    """What the window shows when the layer (scale) is centred on a hill-layer point."""
    w, h = size
    # window point = (layer point - centre) * scale + window centre
    placer = cs.Placer(w * zoom, h * zoom, (0, h * zoom), zoom)
    placer.img = Image.new("RGBA", (w * zoom, h * zoom), (190, 210, 220, 255))
    to_window = [[scale, 0, w / 2 - centre[0] * scale], [0, scale, h / 2 - centre[1] * scale],
                 [0, 0, 1]]
    mountains = Image.open(os.path.join(atlas.folder, "background_mountains.png")).convert("RGBA")
    mw, mh = mountains.width / cs.SCALE, mountains.height / cs.SCALE
    # The mountains move at a twelfth of the hill's speed; placed near the view for the check.
    back = cs.node((centre[0] - 50, centre[1] - 40), 0, S, (0.28, 0.22), (mw, mh))
    placer.draw(mountains, cs.mul(to_window, back))
    snow = [(-600, -1500)] + [(600 * x, 60 * g(x)) for x in [i * 0.05 for i in range(600)]]
    snow.append((18000, -1500))
    for order, frame, m, tint in sorted([s for s in sprites if s[0] < 30], key=lambda s: s[0]):
        placer.draw(atlas.frame(frame), cs.mul(to_window, m), tint)
    d = ImageDraw.Draw(placer.img)
    pts = []
    for x, y in snow:
        wx = (x - centre[0]) * scale + w / 2
        wy = (y - centre[1]) * scale + h / 2
        pts.append((wx * zoom, (h - wy) * zoom))
    d.polygon(pts, fill=(255, 255, 255, 255))
    for order, frame, m, tint in sorted([s for s in sprites if s[0] >= 30], key=lambda s: s[0]):
        placer.draw(atlas.frame(frame), cs.mul(to_window, m), tint)
    d.text((8, 6), "view scale %g" % scale, fill=(34, 34, 34),
           font=ImageFont.truetype(cs.FONT, 20))
    return placer.img


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    atlas = cs.Atlas(args.assets)
    atlas.folder = args.assets
    scenery = world_sprites(atlas)
    start = (600 * X0, 60 * g(X0))
    shots = [view(atlas, scenery + jumper(atlas, "sitting", start, 0, 51.6),
                  (start[0] + 60, start[1] - 40), 2.0)]
    for scale, x in ((1.0, 0.82 * L), (2.0, 0.95 * L), (2.0, 1.12 * L)):
        fly = x < L
        y = g(x) + (0.9 if fly else 0)
        pos = (600 * x, 60 * y)
        angle = math.degrees(math.atan(-(g(x + 0.01) - g(x)) / 0.01 / 10))
        figure = jumper(atlas, "flying_1", pos, 15, -15) if fly else \
            jumper(atlas, "standing", pos, angle, 0)
        shots.append(view(atlas, scenery + figure, (pos[0] + 60 / scale, pos[1] + 40 / scale),
                          scale))
    w, h = shots[0].size
    sheet = Image.new("RGB", (w * 2, h * ((len(shots) + 1) // 2)), "white")
    for i, shot in enumerate(shots):
        sheet.paste(shot.convert("RGB"), ((i % 2) * w, (i // 2) * h))
    sheet.save(args.out, optimize=True)


if __name__ == "__main__":
    main()
