"""The hill's scenery: branches, distance flags, bench, judges' tower, the see-through in-run
and arena boards (room for sponsor logos at 63 % of their height), the tribune, clouds, trees,
and the mountain picture behind the hill.

Parts that reach below the snow line (their anchor says how far) are drawn on down to the frame's
bottom; the snow covers them in the game.
"""
import random

import svgkit as k

WOOD = "#b07a4a"
WOOD_DARK = "#7d5130"
STEEL = "#8a97a6"
STEEL_DARK = "#5d6b7a"
GLASS = "#cfeaf7"
FIR = "#2f7d4f"
FIR_DARK = "#22603b"
FIR_LIGHT = "#4a9e63"
SNOW = "#ffffff"
ROOF = "#46627a"


def branch():
    w, h = 22, 12
    out = [k.line([(2, 8), (20, 5)], WOOD_DARK, 1.1)]
    for i in range(6):
        x = 4 + i * 2.8
        y = 8 - i * 0.5
        out.append(k.line([(x, y), (x + 2.6, y - 4)], FIR, 1.4))
        out.append(k.line([(x, y), (x + 2.4, y + 3.4)], FIR_DARK, 1.4))
    out.append(k.ellipse(13, 4.6, 5, 1.3, SNOW, opacity=0.9))
    return k.Frame(w, h, "".join(out))


def flag(text_, colour):
    w, h = 34, 20
    out = [k.rect(2, 2, 30, 15, colour, rx=2.2, stroke=k.shade(colour, -0.35), stroke_width=0.8),
           k.rect(2, 13.5, 30, 3.5, k.shade(colour, -0.18), rx=1.2),
           k.text(17, 8.6, text_, 10.5, "#ffffff"),
           k.line([(2.5, 1), (2.5, 19)], "#555555", 1.0)]
    return k.Frame(w, h, "".join(out))


def last_jump_flag():
    w, h = 30, 24
    out = [k.line([(4, 23), (4, 1.5)], "#555555", 1.3),
           k.path("M4.6 2 L27 6.5 L4.6 12 Z", k.RED, stroke=k.shade(k.RED, -0.3),
                  stroke_width=0.7),
           k.star(11, 7, 2.6, 1.1, "#ffffff")]
    return k.Frame(w, h, "".join(out))


def bench():
    w, h = 40, 52
    out = [k.rect(5, 14, 3, 38, WOOD_DARK), k.rect(32, 14, 3, 38, WOOD_DARK),
           k.rect(2, 12, 36, 5, WOOD, rx=1.2, stroke=WOOD_DARK, stroke_width=0.7),
           k.rect(2, 2, 36, 4, WOOD, rx=1.2, stroke=WOOD_DARK, stroke_width=0.7),
           k.rect(7, 6, 2, 6, WOOD_DARK), k.rect(31, 6, 2, 6, WOOD_DARK),
           k.rect(2, 11, 36, 1.6, SNOW, rx=0.8), k.rect(2, 1.2, 36, 1.4, SNOW, rx=0.7)]
    return k.Frame(w, h, "".join(out))


def tower():
    w, h = 90, 220
    out = [k.poly([(30, 220), (34, 70), (56, 70), (60, 220)], STEEL),
           k.rect(40, 80, 10, 140, STEEL_DARK)]
    for y in range(90, 220, 22):
        out.append(k.line([(33, y), (57, y + 18)], STEEL_DARK, 1.4))
        out.append(k.line([(57, y), (33, y + 18)], STEEL_DARK, 1.4))
    # The judges' cabin: a row of windows looking onto the landing slope.
    out += [k.rect(10, 24, 70, 50, "#e9eef2", rx=3, stroke=STEEL_DARK, stroke_width=1.2),
            # Slate, not the HUD's red: the tutorial's red texts pass in front of this roof.
            k.poly([(5, 26), (45, 8), (85, 26)], ROOF, stroke=k.shade(ROOF, -0.3), stroke_width=1),
            k.rect(4, 72, 82, 5, STEEL_DARK, rx=1.5)]
    for i in range(5):
        out.append(k.rect(15 + i * 12.6, 36, 9.5, 20, "#7fc6ea", rx=1.2, stroke=STEEL_DARK,
                          stroke_width=0.7))
        out.append(k.line([(17 + i * 12.6, 38), (21 + i * 12.6, 44)], "#ffffff", 0.9,
                          opacity=0.7))
    out += [k.rect(15, 60, 60, 8, k.BLUE, rx=1.5), k.text(45, 64.2, "JURY", 6.5, "#ffffff"),
            k.line([(45, 8), (45, 0.5)], "#555555", 1), k.path("M45 1 L55 3.5 L45 6 Z", k.GREEN)]
    return k.Frame(w, h, "".join(out))


def sponsor_boards(w, h, count, board_w, board_h):
    """White boards centred where the sponsor logos go: at (2i + 1) / (2 count) of the width and
    63 % of the height, counted from the bottom."""
    cy = h - 0.63 * h
    return "".join(k.rect((2 * i + 1) / (2 * count) * w - board_w / 2, cy - board_h / 2,
                          board_w, board_h, "#ffffff", rx=2, stroke=STEEL_DARK,
                          stroke_width=0.8, opacity=0.92) for i in range(count))


def transparent_ramp():
    w, h = 420, 72
    ground = h - 0.3 * h
    out = [k.rect(0, 4, w, h - 4, GLASS, opacity=0.38),
           k.rect(0, 2, w, 4, STEEL, rx=1.5),
           k.rect(0, ground - 3, w, 4, STEEL_DARK)]
    for x in range(10, w, 40):
        out.append(k.rect(x, 4, 3, h - 4, STEEL, opacity=0.9))
    out.append(sponsor_boards(w, h, 2, 84, 34))
    return k.Frame(w, h, "".join(out))


def transparent_arena():
    w, h = 660, 112
    ground = h - 0.25 * h
    out = [k.rect(0, 10, w, h - 10, GLASS, opacity=0.45),
           k.rect(0, 6, w, 6, STEEL, rx=2),
           k.rect(0, ground - 4, w, 6, STEEL_DARK)]
    for x in range(0, w + 1, 55):
        out.append(k.rect(x - 1.5, 8, 3, ground - 6, STEEL))
    out.append(sponsor_boards(w, h, 6, 88, 36))
    # Little flags on the top rail.
    for i, x in enumerate(range(20, w, 60)):
        c = (k.RED, k.GREEN, k.BLUE, "#f5cf1f")[i % 4]
        out.append(k.line([(x, 7), (x, -0.5 + 1)], "#555555", 0.8))
        out.append(k.poly([(x, 0.6), (x + 8, 2.6), (x, 4.6)], c))
    return k.Frame(w, h, "".join(out))


def tribune():
    """Stands rising from the front row (20 % of the width up) to the back row (28 %), a roof
    above; the fans are added by the game on top."""
    w, h = 400, 130
    ground = h - 0.3 * h
    m = w / 100
    out = [k.rect(30, ground - 34, w - 30, h - ground + 34, "#7f8c99")]
    # Steps: the game stands fans at heights 20 m to 28 m (m = width / 100) above the bottom.
    for i in range(9):
        y = h - (20 + i) * m - 13 + 5
        out.append(k.rect(34 + i * 1.5, y, w - 34, 4.2, k.mix("#c4ccd4", "#8e9aa6", i / 8)))
    out += [k.rect(30, 2, w - 30, 9, k.BLUE, rx=2),
            k.poly([(30, 11), (w, 11), (w, 16), (30, 22)], "#3b5b9a"),
            k.rect(36, 11, 4, ground - 11, STEEL_DARK), k.rect(w - 8, 11, 4, ground - 11,
                                                                STEEL_DARK),
            k.rect(30, ground - 36, w - 30, 5, "#ffffff"),
            k.rect(30, ground - 31, w - 30, h - ground + 31, "#5d6b7a")]
    for x in range(44, w - 10, 36):
        out.append(k.rect(x, ground - 26, 28, 10, "#ffffff", rx=1.5, opacity=0.85))
        out.append(k.rect(x + 3, ground - 23, 22, 4, (k.RED, k.GREEN, k.BLUE)[x % 3], rx=1))
    out.append(k.text(w / 2 + 15, 6.5, "VORLO HILL", 7, "#ffffff"))
    return k.Frame(w, h, "".join(out))


def cloud(seed):
    rnd = random.Random(seed)
    w, h = 110, 52
    blobs = [(22, 34, 14), (40, 24, 18), (62, 22, 20), (82, 30, 15), (94, 38, 10)]
    out = []
    for x, y, r in blobs:
        x += rnd.uniform(-3, 3)
        out.append(k.circle(x, y, r, "#eef5fa"))
    out.append(k.rect(12, 34, 88, 14, "#eef5fa", rx=7))
    for x, y, r in blobs:
        out.append(k.circle(x - 2, y - 3, r * 0.8, "#ffffff"))
    return k.Frame(w, h, "".join(out))


def fir(w, h, tiers, body, dark, snow):
    out = [k.rect(w / 2 - 2.2, h - 12, 4.4, 12, WOOD_DARK)]
    top = 2
    base = h - 8
    for i in range(tiers):
        t0 = top + (base - top) * i / tiers * 0.82
        t1 = top + (base - top) * (i + 1) / tiers
        half = (w / 2 - 1) * (0.45 + 0.55 * (i + 1) / tiers)
        out.append(k.poly([(w / 2, t0), (w / 2 + half, t1), (w / 2 - half, t1)], body))
        out.append(k.poly([(w / 2, t0), (w / 2 + half, t1), (w / 2, t1)], dark))
        if snow:
            out.append(k.path("M%s %s q%s 3 %s 0 q%s 2.4 %s 0" % (
                k.num(w / 2 - half * 0.7), k.num(t1 - 1), k.num(half * 0.35), k.num(half * 0.7),
                k.num(half * 0.35), k.num(half * 0.7)), stroke=SNOW, stroke_width=1.6,
                stroke_linecap="round"))
    return "".join(out)


def tree_1():
    w, h = 30, 48
    return k.Frame(w, h, fir(w, h, 4, FIR, FIR_DARK, True))


def tree_2():
    w, h = 30, 48
    out = fir(w, h, 3, FIR_LIGHT, FIR, False)
    out += k.circle(15, 3, 1.5, SNOW)
    return k.Frame(w, h, out)


def mountains():
    """The far range behind the hill; the game shows it at 0.5 x the content scale."""
    w, h = 1000, 400
    rnd = random.Random(7)
    out = []

    def ridge(base, amp, step, colour, snowcap):
        pts = [(0, h)]
        x = 0
        peaks = []
        while x <= w + step:
            y = base - rnd.uniform(0.2, 1) * amp
            pts.append((x, y))
            peaks.append((x, y))
            x += step * rnd.uniform(0.6, 1.3)
            pts.append((x, base - rnd.uniform(0, 0.35) * amp))
            x += step * rnd.uniform(0.4, 0.9)
        pts.append((w, h))
        out.append(k.poly(pts, colour))
        if snowcap:
            for px, py in peaks:
                d = 26
                out.append(k.poly([(px, py), (px + d * 0.9, py + d * 0.8), (px + d * 0.35,
                                                                            py + d * 0.6),
                                   (px, py + d * 0.95), (px - d * 0.4, py + d * 0.65),
                                   (px - d * 0.9, py + d * 0.8)], "#f4f8fb"))
    ridge(250, 170, 110, "#9fb4c7", True)
    ridge(320, 120, 80, "#8aa3b8", True)
    ridge(370, 70, 60, "#7d98ae", False)
    for i in range(60):
        x = rnd.uniform(0, w)
        y = rnd.uniform(355, 390)
        s = rnd.uniform(8, 16)
        out.append(k.poly([(x, y - s * 1.6), (x + s * 0.5, y), (x - s * 0.5, y)], "#6a8aa0"))
    out.append(k.rect(0, 388, w, 12, "#7d98ae"))
    return k.Frame(w, h, "".join(out))


def menu_background():
    """A quiet ski-flying hill for the menu pages (the game shows it faint at the bottom)."""
    w, h = 960, 400
    blue = k.BLUE
    out = [k.poly([(0, 400), (0, 250), (120, 170), (220, 230), (330, 120), (450, 220), (560, 150),
                   (690, 240), (800, 160), (960, 250), (960, 400)], "#9fb4c7"),
           k.poly([(0, 400), (0, 300), (200, 290), (420, 330), (620, 300), (960, 330),
                   (960, 400)], "#c9d7e3"),
           # The landing hill, from below the table down to the flat outrun.
           k.path("M600 250 C650 262 700 300 760 338 C820 372 880 384 960 386 L960 400 "
                  "L520 400 Z", "#dbe6ef"),
           k.path("M600 250 C650 262 700 300 760 338 C820 372 880 384 960 386", stroke=blue,
                  stroke_width=3)]
    # The in-run on its stilts, curving into the table.
    inrun = "M420 40 C470 110 520 170 575 205 C590 214 605 218 622 218"
    for x, top in ((440, 68), (470, 108), (500, 146), (530, 176), (560, 198), (590, 212)):
        out.append(k.line([(x, top), (x - 8, 330)], "#8aa3b8", 4))
    out += [k.path(inrun, stroke=blue, stroke_width=13, stroke_linecap="round"),
            k.path(inrun, stroke="#ffffff", stroke_width=4, stroke_linecap="round"),
            k.rect(398, 14, 44, 30, blue, rx=4), k.rect(404, 20, 12, 10, "#ffffff", rx=1),
            k.rect(424, 20, 12, 10, "#ffffff", rx=1)]
    for x, sc in ((80, 1.0), (130, 0.8), (860, 1.1), (905, 0.85), (250, 0.9)):
        out.append(k.group(fir(40, 72, 3, "#6f8ea9", "#5f7f9a", False),
                           transform="translate(%s %s) scale(%s)" % (x, 398 - 72 * sc, sc)))
    # A flyer in the V style above the landing slope.
    out.append(k.group([k.line([(-34, 14), (40, -6)], "#3c3c3c", 3.2),
                        k.line([(-30, 20), (44, 8)], "#3c3c3c", 3.2),
                        k.line([(-8, 9), (22, -9)], "#3c3c3c", 9),
                        k.line([(8, 1), (-10, 8)], "#3c3c3c", 3.4),
                        k.circle(28, -14, 7, "#3c3c3c")],
                       transform="translate(745 205) rotate(6)"))
    return k.Frame(w, h, "".join(out))


def frames():
    out = {"ambient_branch.png": branch(), "ambient_flag_last_jump.png": last_jump_flag(),
           "ambient_bench.png": bench(), "ambient_tower.png": tower(),
           "ambient_transparent_ramp.png": transparent_ramp(),
           "ambient_transparent_arena.png": transparent_arena(),
           "ambient_tribune.png": tribune(), "ambient_cloud_1.png": cloud(1),
           "ambient_cloud_2.png": cloud(2), "ambient_tree_1.png": tree_1(),
           "ambient_tree_2.png": tree_2()}
    colours = {50: k.GREEN, 100: k.GREEN, 150: k.BLUE, 200: "#f39a2b", 250: k.RED}
    for d, c in colours.items():
        out["ambient_flag_%im.png" % d] = flag("%i m" % d, c)
    return out


def pictures():
    return {"background_mountains.png": mountains(), "background_menu.png": menu_background()}

