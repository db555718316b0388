"""Sponsor logos 101 to 123 (invented firms) as boards for the hill and square panels for the
tournament pages. Every logo is an emblem plus a word mark, from one shared recipe.
"""
import asset_names
import svgkit as k

# id: (name, colour, emblem)
SPONSORS = {
    101: ("ZUMBRA", "#e13952", "drop"), 102: ("FJELLO", "#3d7fd9", "peak"),
    103: ("KRISTALP", "#26c1d9", "crystal"), 104: ("BLUPINO", "#2f7d4f", "fir"),
    105: ("NORDAMLEK", "#5477bf", "drop"), 106: ("VORLO", "#98c53c", "flyer"),
    107: ("ISBERGO", "#4aa3d9", "peak"), 108: ("HILLOWAVE", "#f39a2b", "wave"),
    109: ("TALLIMO", "#8e44ad", "star"), 110: ("FROSTIVA", "#2b86c5", "flake"),
    111: ("PEKKARO", "#c0392b", "sun"), 112: ("STORMUNDA", "#34495e", "bolt"),
    113: ("SOKKAPEAK", "#e67e22", "peak"), 114: ("VINTRABERI", "#b03a6a", "berry"),
    115: ("GLIDOVAX", "#16a085", "wave"), 116: ("LUFTALA", "#7fb3d5", "wing"),
    117: ("EKKODAL", "#6b8e23", "fir"), 118: ("NORTINDA", "#1f3a93", "star"),
    119: ("LINXORA", "#d35400", "eye"), 120: ("SNEKONA", "#48c9b0", "flake"),
    121: ("AURELKA", "#9b59b6", "sun"), 122: ("SKIVORA", "#e74c3c", "flyer"),
    123: ("KOMPASTO", "#2c3e50", "compass"),
}


def emblem(kind, cx, cy, r, colour):
    w = "#ffffff"
    base = k.circle(cx, cy, r, colour)
    if kind == "drop":
        mark = k.path("M%s %s q%s %s 0 %s q%s %s 0 %s z" % (
            k.num(cx), k.num(cy - r * 0.6), k.num(r * 0.7), k.num(r * 0.8), k.num(r * 1.2),
            k.num(-r * 0.7), k.num(-r * 0.4), k.num(-r * 1.2)), w)
    elif kind == "peak":
        mark = k.poly([(cx - r * 0.7, cy + r * 0.45), (cx - r * 0.1, cy - r * 0.5),
                       (cx + r * 0.2, cy - r * 0.1), (cx + r * 0.35, cy - r * 0.3),
                       (cx + r * 0.75, cy + r * 0.45)], w)
    elif kind == "crystal":
        mark = k.poly([(cx, cy - r * 0.7), (cx + r * 0.45, cy), (cx, cy + r * 0.7),
                       (cx - r * 0.45, cy)], w)
    elif kind == "fir":
        mark = k.poly([(cx, cy - r * 0.7), (cx + r * 0.5, cy + r * 0.45),
                       (cx - r * 0.5, cy + r * 0.45)], w)
    elif kind == "flyer":
        mark = (k.line([(cx - r * 0.6, cy + r * 0.3), (cx + r * 0.55, cy - r * 0.25)], w,
                       r * 0.22)
                + k.circle(cx + r * 0.45, cy - r * 0.5, r * 0.18, w)
                + k.line([(cx - r * 0.7, cy + r * 0.55), (cx + r * 0.7, cy + r * 0.05)], w,
                         r * 0.09))
    elif kind == "wave":
        mark = k.path("M%s %s q%s %s %s 0 t%s 0" % (
            k.num(cx - r * 0.65), k.num(cy), k.num(r * 0.33), k.num(-r * 0.5), k.num(r * 0.65),
            k.num(r * 0.65)), stroke=w, stroke_width=r * 0.22, stroke_linecap="round")
    elif kind == "star":
        mark = k.star(cx, cy, r * 0.65, r * 0.28, w)
    elif kind == "flake":
        mark = "".join(k.line([(cx, cy), (cx + r * 0.65 * a, cy + r * 0.65 * b)], w, r * 0.14)
                       for a, b in ((1, 0), (-1, 0), (0.5, 0.87), (-0.5, 0.87), (0.5, -0.87),
                                    (-0.5, -0.87)))
    elif kind == "sun":
        mark = k.circle(cx, cy, r * 0.35, w) + "".join(
            k.line([(cx + r * 0.5 * a, cy + r * 0.5 * b), (cx + r * 0.72 * a, cy + r * 0.72 * b)],
                   w, r * 0.12) for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7),
                                             (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7)))
    elif kind == "bolt":
        mark = k.poly([(cx + r * 0.1, cy - r * 0.7), (cx - r * 0.4, cy + r * 0.1),
                       (cx, cy + r * 0.1), (cx - r * 0.15, cy + r * 0.7),
                       (cx + r * 0.45, cy - r * 0.15), (cx + r * 0.05, cy - r * 0.15)], w)
    elif kind == "berry":
        mark = "".join(k.circle(cx + dx * r, cy + dy * r, r * 0.22, w) for dx, dy in
                       ((-0.25, 0.1), (0.25, 0.1), (0, -0.3), (0, 0.45)))
    elif kind == "wing":
        mark = k.path("M%s %s q%s %s %s %s q%s %s %s %s z" % (
            k.num(cx - r * 0.7), k.num(cy + r * 0.3), k.num(r * 0.6), k.num(-r * 1.1),
            k.num(r * 1.4), k.num(-r * 0.8), k.num(-r * 0.4), k.num(r * 0.7), k.num(-r * 1.4),
            k.num(r * 0.8)), w)
    elif kind == "eye":
        mark = (k.ellipse(cx, cy, r * 0.65, r * 0.38, w)
                + k.circle(cx, cy, r * 0.22, colour))
    else:  # compass
        mark = (k.poly([(cx, cy - r * 0.7), (cx + r * 0.2, cy), (cx, cy + r * 0.7),
                        (cx - r * 0.2, cy)], w)
                + k.circle(cx, cy, r * 0.12, colour))
    return base + mark


def board(name, colour, kind):
    w, h = 72, 30
    size = min(13, 44 / (0.62 * len(name)))
    out = [k.rect(0.5, 0.5, w - 1, h - 1, "#ffffff", rx=3, stroke=colour, stroke_width=1),
           emblem(kind, 13, 15, 9.5, colour),
           k.text(47, 15.5, name, size, colour)]
    return k.Frame(w, h, "".join(out))


def square(name, colour, kind):
    w = h = 60
    out = [k.rect(1, 1, w - 2, h - 2, "#ffffff", rx=6, stroke=colour, stroke_width=1.5),
           emblem(kind, 30, 24, 15, colour),
           k.text(30, 49, name, min(11, 50 / (0.62 * len(name))), colour)]
    return k.Frame(w, h, "".join(out))


def frames():
    out = {}
    for sponsor_id in asset_names.SPONSOR_IDS:
        name, colour, kind = SPONSORS[sponsor_id]
        out["sponsor_%i.png" % sponsor_id] = board(name, colour, kind)
        out["sponsor_%i_square.png" % sponsor_id] = square(name, colour, kind)
    return out
