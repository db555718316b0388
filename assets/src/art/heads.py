"""The 33 heads, each a character made of shared parts, in three views: looking ahead (to the
right, the way the jumper travels), looking into the camera, and a larger item picture.

The head canvas is 32 x 40 points; the figure pins its anchor, 43 % from the left and 32 % from the
bottom, on the neck. Heads are drawn around (CX, CY) and moved so that the chin meets that point,
which leaves room above for hats.
"""
import asset_names
import svgkit as k

W, H = 32, 40
# Moves the drawing so that its chin point (12.9, 23.1) lands on the anchor.
SHIFT = (0.43 * W - 12.9, 0.68 * H - 23.1)
CX, CY, R = 14.5, 13.6, 9.6
OUT = "#4a3a32"
SKIN = {"light": "#f7d2b4", "fair": "#f2c29c", "tan": "#d9a276", "brown": "#a8704a",
        "dark": "#7a4e33", "pale": "#eef0f2"}


def face(view, skin):
    c = SKIN[skin]
    parts = []
    if view == "front":
        parts.append(k.ellipse(CX - 6.6, CY + 1.6, 2.2, 2.8, c, stroke=OUT, stroke_width=0.7))
        parts.append(k.circle(CX, CY, R, c, stroke=OUT, stroke_width=0.8))
        # Nose and cheek push forward on the right.
        parts.append(k.path("M%s %s q3.2 1.2 0.4 3.2" % (k.num(CX + 8.9), k.num(CY - 0.6)),
                            c, stroke=OUT, stroke_width=0.7))
        parts.append(k.circle(CX + 4.5, CY + 4.2, 1.6, "#f29b8c", opacity=0.45))
    else:
        for side in (-1, 1):
            parts.append(k.ellipse(CX + side * 9.2, CY + 1.5, 2.0, 2.7, c, stroke=OUT,
                                   stroke_width=0.7))
        parts.append(k.circle(CX, CY, R, c, stroke=OUT, stroke_width=0.8))
        for side in (-1, 1):
            parts.append(k.circle(CX + side * 5.6, CY + 4.3, 1.6, "#f29b8c", opacity=0.45))
        parts.append(k.path("M%s %s q1 1.6 -0.6 2.2" % (k.num(CX + 0.4), k.num(CY + 1.0)),
                            stroke=OUT, stroke_width=0.6, stroke_linecap="round"))
    return "".join(parts)


def eyes(view, style="dot", colour="#2b2b2b"):
    pts = [(CX + 4.2, CY + 0.2), (CX + 8.0, CY + 0.2)] if view == "front" else \
          [(CX - 3.6, CY + 0.2), (CX + 3.6, CY + 0.2)]
    parts = []
    for i, (x, y) in enumerate(pts):
        small = view == "front" and i == 1
        if style == "dot":
            parts.append(k.ellipse(x, y, 0.9 if small else 1.2, 1.4 if small else 1.7, colour))
            parts.append(k.circle(x + 0.4, y - 0.6, 0.4, "#ffffff"))
        elif style == "happy":
            parts.append(k.path("M%s %s q1.3 -1.8 2.6 0" % (k.num(x - 1.3), k.num(y + 0.4)),
                                stroke=colour, stroke_width=0.9, stroke_linecap="round"))
        elif style == "sleepy":
            parts.append(k.line([(x - 1.3, y), (x + 1.3, y)], colour, 0.9))
    return "".join(parts)


def brows(view, colour, angry=False, thick=0.9):
    xs = [CX + 4.2, CX + 8.0] if view == "front" else [CX - 3.6, CX + 3.6]
    parts = []
    for i, x in enumerate(xs):
        # Angry brows slope down towards the nose.
        tilt = 0.0
        if angry:
            tilt = 0.9 if view == "front" else (1.0 if i == 0 else -1.0)
        parts.append(k.line([(x - 1.5, CY - 3.2 - tilt), (x + 1.5, CY - 3.2 + tilt)], colour,
                            thick))
    return "".join(parts)


def mouth(view, style="smile"):
    x = CX + 5.2 if view == "front" else CX
    y = CY + 5.0
    if style == "smile":
        return k.path("M%s %s q2 1.8 4 0" % (k.num(x - 2), k.num(y)), stroke="#7a3b2e",
                      stroke_width=0.85, stroke_linecap="round")
    if style == "grin":
        return k.path("M%s %s q2.6 3.4 5.2 0 z" % (k.num(x - 2.6), k.num(y - 0.4)), "#ffffff",
                      stroke="#7a3b2e", stroke_width=0.75)
    if style == "flat":
        return k.line([(x - 1.6, y + 0.6), (x + 1.6, y + 0.6)], "#7a3b2e", 0.85)
    if style == "o":
        return k.ellipse(x, y + 0.8, 1.1, 1.4, "#7a3b2e")
    return ""


def cap_shape(colour, low=CY - 1.5, extra=0.8):
    """A cap or helmet following the top of the skull, down to height low."""
    r = R + extra
    return k.path("M%s %s A%s %s 0 0 1 %s %s Z" % (k.num(CX - r), k.num(low), k.num(r), k.num(r),
                                                   k.num(CX + r), k.num(low)),
                  colour, stroke=OUT, stroke_width=0.8)


def helmet(view, colour, stripe=None, goggles=True, visor=True, decal=None):
    parts = [cap_shape(colour, CY - 0.8, 1.2)]
    if stripe:
        parts.append(k.path("M%s %s Q%s %s %s %s" % (
            k.num(CX - 2 if view == "front" else CX), k.num(CY - R - 1.1),
            k.num(CX + 3), k.num(CY - 6), k.num(CX + 1.5 if view == "front" else CX),
            k.num(CY - 1)), stroke=stripe, stroke_width=2.2))
    if decal:
        parts.append(decal)
    if visor and view == "front":
        parts.append(k.path("M%s %s q4 -0.6 5.6 1.4" % (k.num(CX + 7.4), k.num(CY - 1.4)),
                            colour, stroke=OUT, stroke_width=0.8))
    if goggles:
        parts.append(goggles_up(view))
    return "".join(parts)


def goggles_up(view, lens="#7fd0f5", band="#333a44"):
    y = CY - 5.4
    if view == "front":
        return (k.path("M%s %s Q%s %s %s %s" % (k.num(CX - 9.2), k.num(y + 1.5), k.num(CX),
                                                 k.num(y - 2.2), k.num(CX + 8), k.num(y + 0.6)),
                       stroke=band, stroke_width=1.6)
                + k.rect(CX + 3.4, y - 2.0, 6.2, 3.6, lens, rx=1.5, stroke=band,
                         stroke_width=0.9))
    return (k.line([(CX - 10, y + 1), (CX + 10, y + 1)], band, 1.5)
            + k.rect(CX - 7.2, y - 1.3, 14.4, 4, lens, rx=1.8, stroke=band, stroke_width=0.9))


def goggles_on(view, lens="#ffb347", band="#333a44"):
    y = CY
    if view == "front":
        return (k.line([(CX - 9.5, y - 0.5), (CX + 4, y - 0.2)], band, 1.8)
                + k.rect(CX + 2.4, y - 2.3, 7.4, 4.4, lens, rx=1.7, stroke=band, stroke_width=1))
    return (k.line([(CX - 10, y), (CX + 10, y)], band, 1.8)
            + k.rect(CX - 8, y - 2.4, 16, 4.8, lens, rx=2.2, stroke=band, stroke_width=1)
            + k.line([(CX - 5, y - 1), (CX - 2.6, y - 1)], "#ffffff", 0.6, opacity=0.8))


def hair(view, colour, style):
    d = {"short": "M4.4 14 C3.8 5 10 2.4 15 2.8 C21 3.2 25 6.4 24.6 11 C21 7.6 14 8.4 10 8.2 "
                  "C8 10 6.6 12 4.4 14 Z",
         "swept": "M4.2 15 C2.6 4 12 1 18 2.4 C24 3.6 27 6 27.4 9 C22 6.6 16 7.4 11.6 8.6 "
                  "C8.6 10.2 6.4 12.6 4.2 15 Z",
         "curly": None, "quiff": "M4.4 14 C3.6 6 8 1.8 14 1.6 C20 0.2 27 1 27.6 5.4 "
                                 "C24 6.8 19 6.2 13 8.2 C9 9.6 7 12 4.4 14 Z",
         "long": "M3.8 22 C1.6 8 8 2.2 15 2.6 C22 3 26 7 24.8 12 C20 8.6 13 8.6 9.6 9 "
                 "C8 13 7.6 18 3.8 22 Z",
         "bald": "M4.6 16 C4 13 4.4 11 5.2 10.4 C5.6 12.6 6 14 6.4 16 Z"}
    if view == "camera":
        d.update({"short": "M4.8 13 C4.4 5 10 3 14.5 3 C19 3 24.6 5 24.2 13 C22 8 17 8 14.5 "
                           "8.4 C12 8 7 8 4.8 13 Z",
                  "swept": "M4.6 13 C4 4 10 2.6 15.5 2.8 C22 3 25 6.4 24.6 12 C21 7.4 15 "
                           "6.8 10.6 8.8 C8 9.6 6 11 4.6 13 Z",
                  "quiff": "M4.8 13 C4 4 9 1.4 15 1.2 C21 1 25 4 24.4 12 C22 7.6 18 7 14 "
                           "7.8 C10 8 7 9.6 4.8 13 Z",
                  "long": "M3.6 23 C2 7 9 3 14.5 3 C20 3 27 7 25.4 23 C24 16 23.6 11 "
                          "21.8 8.8 C17 7.6 12 7.6 7.2 8.8 C5.4 11 5 16 3.6 23 Z",
                  "bald": "M4.4 16 C4 13 4.6 11 5.2 10.2 C5.6 12.6 6 14 6.4 16 Z M24.6 16 "
                          "C25 13 24.4 11 23.8 10.2 C23.4 12.6 23 14 22.6 16 Z"})
    if style == "curly":
        bumps = [(6, 9), (9, 5.4), (13, 4), (17, 4), (21, 5.6), (23.6, 9)] if view == "camera" \
            else [(5, 11), (6.6, 7), (10, 4.4), (14, 3.6), (18, 4), (21.6, 6.4)]
        return "".join(k.circle(x, y, 3.3, colour, stroke=OUT, stroke_width=0.7)
                       for x, y in bumps)
    return k.path(d[style], colour, stroke=OUT, stroke_width=0.7)


def beard(view, colour, length=5.5):
    if view == "front":
        d = ("M6.6 15.6 C8 %s 14 %s 18 %s C22 %s 24.4 20 24.2 16.6 C21 19.6 17 19.2 14 17.8 "
             "C11 18.6 8.6 17.6 6.6 15.6 Z" % (k.num(20 + length), k.num(24 + length),
                                               k.num(22 + length), k.num(20 + length)))
    else:
        d = ("M5.2 14.6 C5.6 %s 10 %s 14.5 %s C19 %s 23.4 %s 23.8 14.6 C21 18.6 18 18 14.5 "
             "18.2 C11 18 8 18.6 5.2 14.6 Z" % (k.num(20 + length), k.num(24 + length),
                                                k.num(25 + length), k.num(24 + length),
                                                k.num(20 + length)))
    return k.path(d, colour, stroke=OUT, stroke_width=0.7)


def moustache(view, colour, big=False):
    x = CX + 5.2 if view == "front" else CX
    y = CY + 3.3
    s = 1.6 if big else 1.0
    d = "M%s %s c%s %s %s %s %s %s c%s %s %s %s %s %s z" % (
        k.num(x), k.num(y), k.num(-1.5 * s), k.num(-1.4 * s), k.num(-4 * s), k.num(-0.2 * s),
        k.num(-4.6 * s), k.num(1.6 * s), k.num(2 * s), k.num(-0.6 * s), k.num(3.2 * s),
        k.num(0.2 * s), k.num(4.6 * s), k.num(-1.6 * s))
    d2 = "M%s %s c%s %s %s %s %s %s c%s %s %s %s %s %s z" % (
        k.num(x), k.num(y), k.num(1.5 * s), k.num(-1.4 * s), k.num(4 * s), k.num(-0.2 * s),
        k.num(4.6 * s), k.num(1.6 * s), k.num(-2 * s), k.num(-0.6 * s), k.num(-3.2 * s),
        k.num(0.2 * s), k.num(-4.6 * s), k.num(-1.6 * s))
    return k.path(d, colour, stroke=OUT, stroke_width=0.5) + k.path(d2, colour, stroke=OUT,
                                                                    stroke_width=0.5)


def top_hat(view, colour="#2b2b33", band="#c0392b", tall=9.5):
    x0 = CX - 6.4 if view == "camera" else CX - 7
    top = CY - R - tall + 3.2
    return (k.rect(x0, top, 13, tall, colour, rx=0.8, stroke=OUT, stroke_width=0.8)
            + k.rect(x0, top + tall - 3.4, 13, 2.2, band)
            + k.ellipse(x0 + 6.5, top + tall, 10.2, 1.9, colour, stroke=OUT, stroke_width=0.8))


def beanie(view, colour, pom="#ffffff", stripe="#ffffff"):
    return (cap_shape(colour, CY - 2.8, 1.1)
            + k.rect(CX - 10.6, CY - 4.4, 21.2, 3.2, k.shade(colour, -0.15), rx=1.2,
                     stroke=OUT, stroke_width=0.7)
            + k.line([(CX - 8, CY - 7.4), (CX + 8, CY - 7.4)], stripe, 1.1)
            + k.circle(CX + (1 if view == "front" else 0), CY - R - 2.6, 2.6, pom, stroke=OUT,
                       stroke_width=0.7))


def headband(view, colour, y=CY - 4.6):
    return k.path("M%s %s Q%s %s %s %s" % (k.num(CX - 9.4), k.num(y + 0.6), k.num(CX),
                                           k.num(y - 1.6), k.num(CX + 9.4), k.num(y + 0.6)),
                  stroke=colour, stroke_width=2.4) + (
        k.path("M%s %s l-3.4 2.4 l0.6 -3.4 z" % (k.num(CX - 9), k.num(y + 0.6)), colour)
        if view == "front" else "")


def mask_band(view, colour, y=CY + 0.2):
    if view == "front":
        return k.path("M%s %s L%s %s L%s %s L%s %s Z" % (k.num(CX - 9.6), k.num(y - 2.2),
                                                         k.num(CX + 9.8), k.num(y - 2.6),
                                                         k.num(CX + 9.8), k.num(y + 1.8),
                                                         k.num(CX - 9.6), k.num(y + 1.8)),
                      colour) + eyes(view, colour="#ffffff")
    return k.rect(CX - 10, y - 2.4, 20, 4.2, colour, rx=1) + eyes(view, colour="#ffffff")


def bandana_low(view, colour):
    if view == "front":
        d = "M5.4 16.4 L24.4 15 C24.6 20 20 23.6 14.5 23.4 C10 23 6.6 20.6 5.4 16.4 Z"
    else:
        d = "M4.9 15.4 L24.1 15.4 C23.6 21 19.6 23.6 14.5 23.6 C9.4 23.6 5.4 21 4.9 15.4 Z"
    return k.path(d, colour, stroke=OUT, stroke_width=0.7) + "".join(
        k.circle(x, 19.5, 0.6, "#ffffff") for x in (10, 14.5, 19))


def ears_animal(view, colour, inner):
    xs = [(CX - 6.8, -12), (CX + 3.4, 12)] if view == "front" else [(CX - 6.6, -15),
                                                                    (CX + 6.6, 15)]
    out = []
    for x, tilt in xs:
        pts = [(x - 3.2, CY - 6.4), (x + tilt * 0.1, CY - 14.4), (x + 3.4, CY - 7.4)]
        out.append(k.poly(pts, colour, stroke=OUT, stroke_width=0.8))
        out.append(k.poly([(x - 1.5, CY - 7.4), (x + tilt * 0.07, CY - 12), (x + 1.7, CY - 7.8)],
                          inner))
    return "".join(out)


def whiskers(view):
    x = CX + 6.4 if view == "front" else CX
    out = []
    for dy in (-0.6, 1.0):
        out.append(k.line([(x + 1.4, CY + 3 + dy * 0.3), (x + 5.2, CY + 2.4 + dy)], "#3b3b3b",
                          0.45))
        out.append(k.line([(x - 1.4, CY + 3 + dy * 0.3), (x - 5.2, CY + 2.4 + dy)], "#3b3b3b",
                          0.45))
    return "".join(out)


def sunglasses(view, colour="#1e2630", star=False):
    y = CY
    if star:
        pts = [(CX + 5.2, y)] if view == "front" else [(CX - 3.8, y), (CX + 3.8, y)]
        return "".join(k.star(x, y, 3.6, 1.7, colour, stroke=OUT, stroke_width=0.5)
                       for x, y in pts)
    if view == "front":
        return (k.line([(CX - 9.4, y - 1.2), (CX + 3.4, y - 1.4)], colour, 1)
                + k.rect(CX + 2.6, y - 2, 7.2, 3.8, colour, rx=1.6))
    return (k.rect(CX - 8.2, y - 2, 7.2, 3.8, colour, rx=1.6)
            + k.rect(CX + 1, y - 2, 7.2, 3.8, colour, rx=1.6)
            + k.line([(CX - 1.2, y - 1.2), (CX + 1.2, y - 1.2)], colour, 0.9))


def frame_parts(key, view):
    """The drawing of one head: a list of SVG parts painted in order."""
    f = []
    add = f.append
    V = view
    if key == "rookie":
        add(face(V, "fair")); add(eyes(V)); add(mouth(V, "smile"))
        add(helmet(V, "#4a90d9", stripe="#ffffff"))
    elif key == "drifter":
        add(face(V, "tan")); add(eyes(V, "sleepy")); add(mouth(V, "smile"))
        # The stubble's shadow stays inside the face's outline (R less the stroke).
        add(k.circle(CX + (3.8 if V == "front" else 0), CY + (5.0 if V == "front" else 5.4),
                     2.8 if V == "front" else 3.4, "#6b5444", opacity=0.25))
        add(beanie(V, "#e07a2f", pom="#ffe08a", stripe="#ffe08a"))
    elif key == "pilot":
        add(face(V, "light")); add(eyes(V)); add(mouth(V, "grin"))
        add(cap_shape("#8a5a35", CY + 2.6, 1.2)); add(goggles_up(V, "#9ad7ff", "#5b3a22"))
        add(k.ellipse(CX - 6.8 if V == "front" else CX - 9.3, CY + 3.4, 2.6, 3.6, "#7a4d2c",
                      stroke=OUT, stroke_width=0.7))
        if V == "camera":
            add(k.ellipse(CX + 9.3, CY + 3.4, 2.6, 3.6, "#7a4d2c", stroke=OUT, stroke_width=0.7))
    elif key == "diver":
        add(face(V, "brown")); add(mouth(V, "o"))
        if V == "front":
            add(k.rect(CX + 1.6, CY - 3.6, 9, 6.6, "#9be3ff", rx=2.4, stroke="#e8412c",
                       stroke_width=1.6, opacity=0.9))
            add(k.line([(CX - 9.6, CY - 1), (CX + 2, CY - 0.6)], "#e8412c", 1.8))
            add(k.line([(CX - 4, CY + 6), (CX - 5, CY - 13)], "#ffd23f", 1.8))
        else:
            add(k.rect(CX - 8.6, CY - 3.8, 17.2, 7, "#9be3ff", rx=2.8, stroke="#e8412c",
                       stroke_width=1.6, opacity=0.9))
            add(k.line([(CX + 9, CY + 5), (CX + 10, CY - 13)], "#ffd23f", 1.8))
        add(eyes(V)); add(hair(V, "#222222", "short"))
    elif key == "northwind":
        add(face(V, "light")); add(eyes(V, colour="#2a5caa")); add(mouth(V, "smile"))
        add(hair(V, "#f3e7b1", "swept")); add(headband(V, "#4a90d9"))
    elif key == "wildcat":
        add(face(V, "fair")); add(eyes(V, colour="#2f7d32")); add(mouth(V, "grin"))
        add(whiskers(V)); add(helmet(V, "#f29a2e", goggles=False))
        add(k.path("M%s %s l2 3 l2 -3 l2 3" % (k.num(CX - 4), k.num(CY - 8.6)), stroke="#6b3d12",
                   stroke_width=1.1))
        add(ears_animal(V, "#f29a2e", "#ffd1b3"))
    elif key == "evergreen":
        add(face(V, "fair")); add(eyes(V)); add(mouth(V, "smile"))
        tree = k.poly([(CX, CY - 9.6), (CX - 3, CY - 4.6), (CX + 3, CY - 4.6)], "#ffffff")
        add(helmet(V, "#2e9a4f", decal=tree))
    elif key == "glimmer":
        add(face(V, "light")); add(eyes(V)); add(mouth(V, "smile"))
        stars = "".join(k.star(x, y, 1.8, 0.8, "#fff6a8") for x, y in
                        [(CX - 4, CY - 7), (CX + 2, CY - 9), (CX + 6, CY - 5)])
        add(helmet(V, "#e7b416", decal=stars, goggles=False))
        add(goggles_on(V, "#ff6fb5"))
    elif key == "springer":
        add(face(V, "fair")); add(eyes(V)); add(mouth(V, "grin"))
        for dx in (3.4, 5.6, 7.0) if V == "front" else (-5.6, -4, 4, 5.6):
            add(k.circle(CX + dx, CY + 3.2, 0.45, "#b5651d"))
        add(hair(V, "#c1552b", "curly")); add(headband(V, "#98c53c", CY - 5.4))
    elif key == "thunder":
        add(face(V, "tan")); add(eyes(V)); add(brows(V, "#3a2a20", angry=True))
        add(mouth(V, "flat"))
        bolt = k.poly([(CX + 1, CY - 10.2), (CX - 3, CY - 4.8), (CX, CY - 5), (CX - 2, CY - 1.6),
                       (CX + 3.6, CY - 6.6), (CX + 0.6, CY - 6.4), (CX + 3, CY - 10)],
                      "#ffd23f", stroke="#8a6a00", stroke_width=0.4)
        add(helmet(V, "#2f3b59", decal=bolt))
    elif key == "skylark":
        add(face(V, "light")); add(eyes(V)); add(mouth(V, "smile"))
        add(helmet(V, "#8fd3f4", goggles=False))
        for i, c in enumerate(("#ffffff", "#ffd23f", "#ff8c5a")):
            add(k.ellipse(CX - 7 + i * 0.6, CY - 9 - i * 1.6, 5.2, 1.5, c, stroke=OUT,
                          stroke_width=0.5, transform=k.rotate(-35 - 8 * i, CX - 7, CY - 9)))
        add(goggles_up(V))
    elif key == "meteor":
        add(face(V, "fair")); add(eyes(V)); add(mouth(V, "grin"))
        flames = k.path("M%s %s c2 -3 1 -5 4 -6 c-1 2 1 3 2 5 c1 -2 3 -3 3 -5 c1 2 1 4 0 6 z"
                        % (k.num(CX - 7), k.num(CY - 2)), "#ffd23f", stroke="#e8412c",
                        stroke_width=0.8)
        add(helmet(V, "#e13952", decal=flames))
    elif key == "bandit":
        add(face(V, "tan")); add(eyes(V)); add(bandana_low(V, "#c0392b"))
        add(hair(V, "#3b2a20", "short")); add(brows(V, "#2a1d15", angry=True))
    elif key == "falcon":
        add(face(V, "fair")); add(eyes(V)); add(mouth(V, "flat"))
        add(helmet(V, "#8b5a2b", goggles=False))
        beak = (k.path("M%s %s q6 0.4 5 5 q-2 -2.6 -5 -2.6 z" % (k.num(CX + 5), k.num(CY - 5)),
                       "#ffc23d", stroke=OUT, stroke_width=0.6) if V == "front" else
                k.path("M%s %s l3 0 l-3 5 l-3 -5 z" % (k.num(CX - 1.5), k.num(CY - 5.4)),
                       "#ffc23d", stroke=OUT, stroke_width=0.6))
        add(beak)
        add(k.path("M%s %s l-3.6 -2.6 l0.8 2.6 l-3 0 l3 1.8" % (k.num(CX - 7), k.num(CY - 6)),
                   "#f1e2c6", stroke=OUT, stroke_width=0.5))
    elif key == "sparrow":
        add(face(V, "light")); add(eyes(V)); add(mouth(V, "smile"))
        add(cap_shape("#8b6a4f", CY - 3.6, 1.0))
        add(k.ellipse(CX + (8 if V == "front" else 0), CY - 3.8, 5.6 if V == "front" else 7,
                      1.5, "#6d5039", stroke=OUT, stroke_width=0.6))
        add(k.circle(CX, CY - R - 0.6, 1.5, "#d8c3a5"))
    elif key == "hawk":
        add(face(V, "fair")); add(eyes(V)); add(brows(V, "#222222", angry=True))
        add(mouth(V, "grin"))
        for i in range(5):
            x = CX - 6 + i * 3 if V == "front" else CX
            y = CY - R + 1 + (abs(i - 2) * 0.8 if V == "front" else 0)
            if V == "camera" and i:
                break
            add(k.poly([(x - 1.6, y), (x + 0.8, y - 6.6), (x + 1.8, y)], "#e13952", stroke=OUT,
                       stroke_width=0.5))
        if V == "camera":
            add(k.rect(CX - 1.8, CY - R - 6, 3.6, 7, "#e13952", rx=1.4, stroke=OUT,
                       stroke_width=0.5))
    elif key == "comet":
        add(face(V, "light")); add(eyes(V)); add(mouth(V, "smile"))
        tail = k.path("M%s %s q-6 -1 -9 3 q5 -1 9 0.6 z" % (k.num(CX + 3), k.num(CY - 7)),
                      "#ffffff") + k.star(CX + 3.4, CY - 7, 2.2, 1, "#ffd23f")
        add(helmet(V, "#3d5ab8", decal=tail))
    elif key == "nomad":
        add(face(V, "brown")); add(eyes(V)); add(mouth(V, "smile"))
        add(beard(V, "#2b1d14", 0.6))
        add(cap_shape("#f1e2c6", CY - 2.0, 2.0))
        for i in range(3):
            add(k.path("M%s %s Q%s %s %s %s" % (k.num(CX - 10), k.num(CY - 3 - i * 3),
                                                 k.num(CX), k.num(CY - 7 - i * 3.4),
                                                 k.num(CX + 10), k.num(CY - 3 - i * 3)),
                       stroke="#d8c3a5", stroke_width=0.7))
        add(k.circle(CX + (2 if V == "front" else 0), CY - 6.2, 1.5, "#2a9d8f", stroke=OUT,
                     stroke_width=0.5))
    elif key == "crooner":
        add(face(V, "fair")); add(eyes(V, "sleepy")); add(mouth(V, "o"))
        add(hair(V, "#1f1f2e", "quiff"))
        add(k.rect(CX - 9.3, CY - 1, 1.6, 5, "#1f1f2e"))
    elif key == "rocketeer":
        add(face(V, "light")); add(eyes(V)); add(mouth(V, "grin"))
        add(helmet(V, "#c9ced6", goggles=False, visor=False))
        add(k.poly([(CX - 1.5, CY - R - 0.6), (CX + 0.5, CY - R - 5.5), (CX + 2, CY - R)],
                   "#e13952", stroke=OUT, stroke_width=0.6))
        add(goggles_on(V, "#ffd23f", "#6b7280"))
    elif key == "tycoon":
        add(face(V, "light")); add(eyes(V)); add(mouth(V, "smile"))
        add(moustache(V, "#d9d9d9"))
        add(cap_shape("#2b2b33", CY - 5, 0.9))
        add(k.ellipse(CX + 0.5, CY - 5, 12, 2, "#2b2b33", stroke=OUT, stroke_width=0.7))
        mx = CX + 8 if V == "front" else CX + 3.6
        add(k.circle(mx, CY + 0.2, 2.4, "none", stroke="#d4a017", stroke_width=0.8))
        add(k.line([(mx + 1.6, CY + 2), (mx + 2.4, CY + 8)], "#d4a017", 0.4))
    elif key == "showman":
        add(face(V, "fair")); add(sunglasses(V, "#ff4fa3", star=True)); add(mouth(V, "grin"))
        add(hair(V, "#ffcf3f", "quiff"))
    elif key == "mammoth":
        add(face(V, "tan")); add(eyes(V)); add(mouth(V, "grin"))
        add(cap_shape("#7a5230", CY - 1.6, 2.4))
        for x in range(-9, 10, 3):
            add(k.line([(CX + x, CY - 2.2), (CX + x - 0.6, CY + 0.8)], "#7a5230", 1.6))
        for side in ((1,) if V == "front" else (-1, 1)):
            add(k.path("M%s %s q%s -4 %s -9" % (k.num(CX + side * 8), k.num(CY - 6),
                                                 k.num(side * 5), k.num(side * 2)),
                       stroke="#fffaf0", stroke_width=2.2, stroke_linecap="round"))
    elif key == "moustache":
        add(face(V, "fair")); add(eyes(V)); add(hair(V, "#5a3a22", "short"))
        add(moustache(V, "#5a3a22", big=True))
    elif key == "reaper":
        add(k.circle(CX, CY, R + 2.2, "#1d1d24", stroke="#000000", stroke_width=0.8))
        add(k.circle(CX + (2 if V == "front" else 0), CY + 1.2, R - 2, SKIN["pale"],
                     stroke="#555555", stroke_width=0.6))
        ex = [(CX + 1, CY), (CX + 5.2, CY)] if V == "front" else [(CX - 2.8, CY), (CX + 2.8, CY)]
        for x, y in ex:
            add(k.ellipse(x, y, 1.6, 2, "#1d1d24"))
        mx = CX + 3 if V == "front" else CX
        add(k.path("M%s %s h5 M%s %s v2 M%s %s v2 M%s %s v2" % (
            k.num(mx - 2.5), k.num(CY + 5), k.num(mx - 1.2), k.num(CY + 4), k.num(mx),
            k.num(CY + 4), k.num(mx + 1.2), k.num(CY + 4)), stroke="#555555", stroke_width=0.6))
        add(k.path("M%s %s Q%s %s %s %s" % (k.num(CX - 10), k.num(CY + 9), k.num(CX - 12),
                                            k.num(CY - 12), k.num(CX + 6), k.num(CY - 11.8)),
                   stroke="#000000", stroke_width=0.8, opacity=0.5))
    elif key == "captain":
        add(face(V, "light")); add(eyes(V)); add(mouth(V, "smile"))
        add(beard(V, "#e8e8e8", 1.5))
        add(k.path("M%s %s L%s %s L%s %s L%s %s Z" % (k.num(CX - 10), k.num(CY - 5),
                                                      k.num(CX - 11), k.num(CY - 10),
                                                      k.num(CX + 11), k.num(CY - 10),
                                                      k.num(CX + 10), k.num(CY - 5)),
                   "#ffffff", stroke=OUT, stroke_width=0.8))
        add(k.rect(CX - 10.3, CY - 6.4, 20.6, 2.8, "#1f2f5a", rx=0.8))
        add(k.ellipse(CX + (5 if V == "front" else 0), CY - 3.6, 5.6, 1.4, "#111827"))
        add(k.circle(CX + (2 if V == "front" else 0), CY - 7.8, 1.6, "#e7b416"))
    elif key == "longbeard":
        add(face(V, "light")); add(eyes(V, "happy")); add(hair(V, "#dcdcdc", "bald"))
        add(beard(V, "#f4f4f4", 9)); add(moustache(V, "#e0e0e0"))
        add(brows(V, "#e0e0e0", thick=1.4))
    elif key == "groove":
        add(k.circle(CX - 0.2, CY - 2.4, R + 3.8, "#3b2416", stroke=OUT, stroke_width=0.8))
        add(face(V, "brown")); add(sunglasses(V, "#ff8c1a")); add(mouth(V, "grin"))
        add(headband(V, "#98c53c", CY - 6.4))
    elif key == "detective":
        add(face(V, "fair")); add(eyes(V)); add(mouth(V, "flat"))
        add(cap_shape("#8a6d4b", CY - 3.4, 1.2))
        add(k.path("M%s %s q11 -3 22 0" % (k.num(CX - 11), k.num(CY - 3.4)), stroke="#6b523a",
                   stroke_width=1.6))
        for x in range(-8, 9, 4):
            add(k.line([(CX + x, CY - 9), (CX + x + 1.5, CY - 4)], "#6b523a", 0.5))
        px = CX + 7 if V == "front" else CX + 2
        add(k.path("M%s %s l4 1 l0 3 l2.4 0 l0 -3" % (k.num(px), k.num(CY + 5)),
                   stroke="#5b3a22", stroke_width=1.2))
    elif key == "tophat":
        add(face(V, "light")); add(eyes(V)); add(mouth(V, "smile"))
        add(moustache(V, "#2b2b2b")); add(top_hat(V))
    elif key == "jester":
        add(face(V, "light")); add(eyes(V, "happy")); add(mouth(V, "grin"))
        add(cap_shape("#c0392b", CY - 3, 1.2))
        add(k.path("M%s %s Q%s %s %s %s L%s %s Z" % (k.num(CX - 10), k.num(CY - 3),
                                                     k.num(CX - 14), k.num(CY - 14),
                                                     k.num(CX - 8), k.num(CY - 16),
                                                     k.num(CX - 1), k.num(CY - 8)),
                   "#e7b416", stroke=OUT, stroke_width=0.7))
        add(k.path("M%s %s Q%s %s %s %s L%s %s Z" % (k.num(CX + 10), k.num(CY - 3),
                                                     k.num(CX + 14), k.num(CY - 14),
                                                     k.num(CX + 8), k.num(CY - 16),
                                                     k.num(CX + 1), k.num(CY - 8)),
                   "#2f6fd6", stroke=OUT, stroke_width=0.7))
        for x, y in ((CX - 8, CY - 16), (CX + 8, CY - 16)):
            add(k.circle(x, y + 0.8, 1.6, "#ffd23f", stroke=OUT, stroke_width=0.5))
        add(k.rect(CX - 10.4, CY - 4.2, 20.8, 2.4, "#f7f7f7", rx=1, stroke=OUT,
                   stroke_width=0.5))
    elif key == "masked":
        add(face(V, "tan"))
        add(k.circle(CX, CY - 0.4, R + 0.6, "#2f6fd6", stroke=OUT, stroke_width=0.8))
        ex = [(CX + 4.2, CY), (CX + 8, CY)] if V == "front" else [(CX - 3.6, CY), (CX + 3.6, CY)]
        for x, y in ex:
            add(k.ellipse(x, y, 2.6, 2, "#ffffff", stroke="#e7b416", stroke_width=0.7))
        add(eyes(V))
        add(k.path("M%s %s l2 -5 l2 5 z" % (k.num(CX - 2 + (2 if V == "front" else 0)),
                                            k.num(CY - 2.5)), "#e7b416"))
        add(mouth(V, "grin"))
    elif key == "muscles":
        add(face(V, "tan")); add(eyes(V)); add(brows(V, "#2a1d15", thick=1.3))
        add(mouth(V, "grin")); add(hair(V, "#2a1d15", "short"))
        add(headband(V, "#e13952", CY - 5))
        add(k.path("M%s %s q%s 3 0 5" % (k.num(CX + (6 if V == "front" else -3)),
                                         k.num(CY + 6.6), "2"), stroke=OUT, stroke_width=0.5))
    else:
        raise KeyError(key)
    return f


# Heads on the figure are drawn a little smaller than the item pictures, around the chin.
FIGURE_SCALE = 0.88


def head_frame(key, view):
    cx, cy = 12.9, 23.1
    return k.Frame(W, H, k.group(frame_parts(key, view), transform=(
        "translate(%s %s) scale(%s) translate(%s %s)" % (
            k.num(SHIFT[0] + cx), k.num(SHIFT[1] + cy), k.num(FIGURE_SCALE), k.num(-cx),
            k.num(-cy)))))


def wardrobe_frame(key):
    """The item picture: the head facing the camera on a pale disc. The bottom of the frame stays
    clear, where the wardrobe prints the item's name."""
    size = 44
    scale = 1.2
    inner = "".join(frame_parts(key, "camera"))
    content = (k.circle(22, 19.5, 18.5, "#ffffff", opacity=0.85)
               + k.group(inner, transform="translate(%s %s) scale(%s)" % (
                   k.num(22 - CX * scale), k.num(19.5 - CY * scale + 1.2), k.num(scale))))
    return k.Frame(size, size, content)


def frames():
    out = {}
    for key in asset_names.HEADS:
        out["head_%s_front_look.png" % key] = head_frame(key, "front")
        out["head_%s_camera_look.png" % key] = head_frame(key, "camera")
        out["head_%s_wardrobe.png" % key] = wardrobe_frame(key)
    return out
